// The files, system, profile files and font families of the system a tool runs on, made by its
// backend: the Windows platform, or the Linux services that need no desktop.
#pragma once

#include <memory>

#ifdef _WIN32
#include "platform/win32/backend.h"
#else
#include "platform/posix/backend.h"
#endif

namespace guide::tools {

class TNativeServices {
  public:
#ifdef _WIN32
    platform::IFiles& files() {
        return backend_->files();
    }
    platform::ISystem& system() {
        return backend_->system();
    }
    platform::IProfileFiles& profiles() {
        return backend_->profiles();
    }
    platform::IFontFamilies& fontFamilies() {
        return backend_->fontFamilies();
    }

  private:
    std::unique_ptr<platform::IPlatform> backend_ = platform::win32::createPlatform();
#else
    platform::IFiles& files() {
        return *files_;
    }
    platform::ISystem& system() {
        return *system_;
    }
    platform::IProfileFiles& profiles() {
        return *profiles_;
    }
    platform::IFontFamilies& fontFamilies() {
        return *fonts_;
    }

  private:
    std::unique_ptr<platform::IFiles> files_ = platform::posix::createFiles();
    std::unique_ptr<platform::ISystem> system_ = platform::posix::createSystem();
    std::unique_ptr<platform::IProfileFiles> profiles_ = platform::posix::createProfileFiles();
    std::unique_ptr<platform::IFontFamilies> fonts_ = platform::posix::createFontFamilies();
#endif
};

}  // namespace guide::tools
