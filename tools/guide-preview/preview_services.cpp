#include "preview_services.h"

#include "native_backend.h"

namespace guide::preview {

TPreviewServices::TPreviewServices() : Native(std::make_unique<tools::TNativeServices>()) {}

TPreviewServices::~TPreviewServices() = default;

platform::IFiles& TPreviewServices::files() {
    return Native->files();
}

platform::ISystem& TPreviewServices::system() {
    return Native->system();
}

platform::IFontFamilies& TPreviewServices::fontFamilies() {
    return Native->fontFamilies();
}

platform::ITextMetrics& TPreviewServices::textMetrics() {
    return Native->textMetrics();
}

std::string TPreviewServices::engineName(const std::string& systemName) {
    return tools::TNativeServices::engineName(systemName);
}

std::string TPreviewServices::systemName(const std::string& engineName) {
    return tools::TNativeServices::systemName(engineName);
}

}  // namespace guide::preview
