// What guide-preview shows a guide with: the real files, fonts, text measurement and pictures of
// this system, and a simulated desktop for the rest (the shell's icons, the host's forms), so
// that it needs no display and changes nothing on the user's desktop or in their history.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/font_families.h"
#include "platform/sim/backend.h"
#include "platform/system.h"
#include "platform/text_metrics.h"
#include "step_stage.h"

namespace guide::tools {
class TNativeServices;
}

namespace guide::preview {

class TPreviewServices final {
  public:
    TPreviewServices();
    ~TPreviewServices();
    TPreviewServices(const TPreviewServices&) = delete;
    TPreviewServices& operator=(const TPreviewServices&) = delete;

    platform::IFiles& files();
    platform::ISystem& system();
    platform::IFontFamilies& fontFamilies();
    platform::ITextMetrics& textMetrics();
    // The simulated desktop: its shell shows the icons, its screen lists the host's forms, and its
    // profile files keep the history in memory only, so every step is new.
    platform::sim::SimPlatform& desktop() { return Desktop; }
    TStageServices stage() { return TStageServices{files(), system(), textMetrics(), Desktop}; }

    // A file name of this system in the Windows form the engine keeps.
    static std::string engineName(const std::string& systemName);
    // A file name the engine keeps, as this system writes it.
    static std::string systemName(const std::string& engineName);

  private:
    std::unique_ptr<tools::TNativeServices> Native;
    platform::sim::SimPlatform Desktop;
};

}  // namespace guide::preview
