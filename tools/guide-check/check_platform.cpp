#include "check_platform.h"

#ifdef _WIN32
#include "platform/win32/backend.h"
#else
#include "platform/posix/backend.h"
#endif

namespace guide::check {

// The services of the native backend that a check needs.
struct TCheckServices::TNative {
#ifdef _WIN32
    std::unique_ptr<platform::IPlatform> backend = platform::win32::createPlatform();
    platform::IFiles& files() {
        return backend->files();
    }
    platform::ISystem& system() {
        return backend->system();
    }
    platform::IProfileFiles& profiles() {
        return backend->profiles();
    }
    platform::IFontFamilies& fontFamilies() {
        return backend->fontFamilies();
    }
#else
    std::unique_ptr<platform::IFiles> ownFiles = platform::posix::createFiles();
    std::unique_ptr<platform::ISystem> ownSystem = platform::posix::createSystem();
    std::unique_ptr<platform::IProfileFiles> ownProfiles = platform::posix::createProfileFiles();
    std::unique_ptr<platform::IFontFamilies> ownFonts = platform::posix::createFontFamilies();
    platform::IFiles& files() {
        return *ownFiles;
    }
    platform::ISystem& system() {
        return *ownSystem;
    }
    platform::IProfileFiles& profiles() {
        return *ownProfiles;
    }
    platform::IFontFamilies& fontFamilies() {
        return *ownFonts;
    }
#endif
};

TCheckServices::TCheckServices(const std::string& historyOverride)
    : native_(std::make_unique<TNative>()) {
    files_ = &native_->files();
    system_ = &native_->system();
    readOnly_ = std::make_unique<TReadOnlyProfiles>(native_->profiles(), historyOverride);
    fonts_ = &native_->fontFamilies();
}

TCheckServices::~TCheckServices() = default;

std::string TCheckServices::engineName(const std::string& systemName) {
#ifdef _WIN32
    return systemName;
#else
    return platform::posix::toWindowsPath(systemName);
#endif
}

}  // namespace guide::check
