// The files, system, profile files, font families and text measurement of the system a tool runs
// on, made by its backend: the Windows platform, or the Linux services that need no desktop.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "platform/text_metrics.h"

#ifdef _WIN32
#include "platform/win32/backend.h"
#else
#include "platform/os/posix/services.h"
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
    platform::ITextMetrics& textMetrics() {
        return backend_->textMetrics();
    }
    // A file name of this system in the Windows form the engine keeps.
    static std::string engineName(const std::string& systemName) {
        return systemName;
    }
    // A file name the engine keeps, as this system writes it, for what a tool prints.
    static std::string systemName(const std::string& engineName) {
        return engineName;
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
    // Made on first use: only the tools that lay text out need it, and link its backend.
    platform::ITextMetrics& textMetrics() {
        if (!metrics_) {
            metrics_ = platform::createNativeTextMetrics();
        }
        return *metrics_;
    }
    static std::string engineName(const std::string& systemName) {
        return platform::posix::toWindowsPath(systemName);
    }
    // As the file service maps names when it meets the file system: a backslash is a slash.
    static std::string systemName(const std::string& engineName) {
        std::string name = engineName;
        std::replace(name.begin(), name.end(), '\\', '/');
        return name;
    }

  private:
    std::unique_ptr<platform::IFiles> files_ = platform::posix::createFiles();
    std::unique_ptr<platform::ISystem> system_ = platform::posix::createSystem();
    std::unique_ptr<platform::IProfileFiles> profiles_ = platform::posix::createProfileFiles();
    std::unique_ptr<platform::IFontFamilies> fonts_ = platform::posix::createFontFamilies();
    std::unique_ptr<platform::ITextMetrics> metrics_;
#endif
};

}  // namespace guide::tools
