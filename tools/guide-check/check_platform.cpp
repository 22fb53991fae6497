#include "check_platform.h"

#ifdef _WIN32
#include "platform/win32/backend.h"
#else
#include "platform/posix/backend.h"
#endif

namespace guide::check {

// The files and system services of the native backend.
struct TCheckServices::TNative {
#ifdef _WIN32
    std::unique_ptr<platform::IPlatform> backend = platform::win32::createPlatform();
    platform::IFiles& files() {
        return backend->files();
    }
    platform::ISystem& system() {
        return backend->system();
    }
#else
    std::unique_ptr<platform::IFiles> ownFiles = platform::posix::createFiles();
    std::unique_ptr<platform::ISystem> ownSystem = platform::posix::createSystem();
    platform::IFiles& files() {
        return *ownFiles;
    }
    platform::ISystem& system() {
        return *ownSystem;
    }
#endif
};

TCheckServices::TCheckServices(const std::string& historyOverride)
    : native_(std::make_unique<TNative>()) {
    files_ = &native_->files();
    system_ = &native_->system();
    profiles_ = platform::createNativeProfileFiles();
    readOnly_ = std::make_unique<TReadOnlyProfiles>(*profiles_, historyOverride);
    fonts_ = platform::createNativeFontFamilies();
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
