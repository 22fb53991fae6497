#include "check_platform.h"

#include <algorithm>

#ifdef _WIN32
#include "platform/win32/backend.h"
#else
#include "platform/posix/backend.h"
#include "platform/sim/backend.h"
#endif

namespace guide::check {

TCheckPlatform::TCheckPlatform(const std::string& historyOverride) {
#ifdef _WIN32
    desktop_ = platform::win32::createPlatform();
    files_ = &desktop_->files();
    system_ = &desktop_->system();
#else
    desktop_ = platform::sim::createPlatform();
    ownFiles_ = platform::posix::createFiles();
    ownSystem_ = platform::posix::createSystem();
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
