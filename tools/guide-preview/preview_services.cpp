#include "preview_services.h"

#ifdef _WIN32
#include "platform/win32/backend.h"
#else
#include "platform/posix/backend.h"
#endif

namespace guide::preview {

struct TPreviewServices::TNative {
#ifdef _WIN32
    std::unique_ptr<platform::IPlatform> backend = platform::win32::createPlatform();
    platform::IFiles& files() {
        return backend->files();
    }
    platform::ISystem& system() {
        return backend->system();
    }
    platform::IFontFamilies& fontFamilies() {
        return backend->fontFamilies();
    }
    platform::ITextMetrics& textMetrics() {
        return backend->textMetrics();
    }
#else
    std::unique_ptr<platform::IFiles> ownFiles = platform::posix::createFiles();
    std::unique_ptr<platform::ISystem> ownSystem = platform::posix::createSystem();
    std::unique_ptr<platform::IFontFamilies> ownFonts = platform::posix::createFontFamilies();
    std::unique_ptr<platform::ITextMetrics> ownMetrics = platform::createNativeTextMetrics();
    platform::IFiles& files() {
        return *ownFiles;
    }
    platform::ISystem& system() {
        return *ownSystem;
    }
    platform::IFontFamilies& fontFamilies() {
        return *ownFonts;
    }
    platform::ITextMetrics& textMetrics() {
        return *ownMetrics;
    }
#endif
};

TPreviewServices::TPreviewServices() : Native(std::make_unique<TNative>()) {}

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
#ifdef _WIN32
    return systemName;
#else
    return platform::posix::toWindowsPath(systemName);
#endif
}

}  // namespace guide::preview
