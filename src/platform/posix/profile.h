// Profile files on Linux: our own store with Windows' semantics (see ini/ini_document.h). Every
// change reads the file, changes the lines it concerns and replaces the file atomically.
#pragma once

#include "platform/profile.h"

namespace guide::platform::posix {

class PosixProfileFiles final : public IProfileFiles {
  public:
    std::string readString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& defaultValue) const override;
    bool writeString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) override;
    std::vector<std::string> keyNames(const std::string& file,
                                      const std::string& section) const override;
    std::vector<std::string> sectionNames(const std::string& file) const override;
    bool writeSection(const std::string& file, const std::string& section,
                      const Entries& entries) override;
    bool eraseSection(const std::string& file, const std::string& section) override;
};

}  // namespace guide::platform::posix
