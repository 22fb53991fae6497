#include "check_platform.h"

#include <algorithm>

#ifdef _WIN32
#include "platform/win32/win32_platform.h"
#else
#include "platform/posix/posix_services.h"
#include "platform/sim/sim_platform.h"
#endif

namespace guide::check {

TCheckPlatform::TCheckPlatform(const std::string& historyOverride) {
#ifdef _WIN32
    desktop_ = platform::win32::createWin32Platform();
    files_ = &desktop_->files();
    system_ = &desktop_->system();
#else
    desktop_ = std::make_unique<platform::sim::SimPlatform>();
    ownFiles_ = platform::posix::createPosixFiles();
    ownSystem_ = platform::posix::createPosixSystem();
    files_ = ownFiles_.get();
    system_ = ownSystem_.get();
#endif
    profiles_ = platform::createNativeProfileFiles();
    readOnly_ = std::make_unique<TReadOnlyProfiles>(*profiles_, historyOverride);
    fonts_ = platform::createNativeFontFamilies();
}

TCheckPlatform::~TCheckPlatform() = default;

std::string TCheckPlatform::engineName(const std::string& systemName) {
#ifdef _WIN32
    return systemName;
#else
    return platform::posix::toWindowsPath(systemName);
#endif
}

}  // namespace guide::check
