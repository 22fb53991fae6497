// Feeds a guide file and its history to the window-free guide: the bytes before the first NUL
// are the guide file, those after it the history file. The guide loads, records every step it
// kept, loads again (now against the history it wrote) and loads its steps from text. Nothing
// may crash, hang or leak; a load reports, it never throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "navigation/guide/guide.h"
#include "platform/codepage.h"
#include "platform/sim/backend.h"

namespace {

using namespace guide;

constexpr const char* kFolder = "C:\\App\\Guide\\";
constexpr const char* kGuide = "C:\\App\\Guide\\DesktopIco.xml";
constexpr const char* kHistory = "C:\\App\\Guide\\DesktopIco.His";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::codepage::setInternalCodePage(platform::codepage::kUtf8);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string guideText(bytes.substr(0, split));
    const std::string historyText(split == std::string_view::npos ? std::string_view()
                                                                  : bytes.substr(split + 1));

    auto platform = platform::sim::createPlatform();
    platform->simFiles().addFile(kGuide, guideText);
    platform->simProfiles().setFileText(kHistory, historyText);
    navigation::TReporter reporter;
    navigation::TGuide guide(platform->files(), platform->simProfiles(),
                             platform->simFontFamilies(), "C:\\App\\", reporter);
    // Every third step's target "is found", so that steps shown only when found are kept too.
    guide.setTargetProbe([](const navigation::TStepsCfg& step) { return step.ID.size() % 3 == 0; });

    if (guide.parseConfig(kFolder, "DesktopIco.xml")) {
        guide.markShown(true, nullptr);
        guide.parseConfig(kFolder, "DesktopIco.xml");
    }
    std::int32_t count = 0;
    try {
        guide.loadStepsXml(guideText, count);
    } catch (const std::exception&) {
        // An XML error leaves loadStepsXml; parseConfig reports it instead.
    }
    guide.clearSteps();
    guide.clearFaces();
    return 0;
}
