// Profile files on Windows: the system's own profile functions (GetPrivateProfileString,
// WritePrivateProfileString, WritePrivateProfileSection). Name lists are read through a buffer that
// grows until every name fits. A relative file name is made full first: the profile functions
// would otherwise look for it in the Windows folder instead of the current one.
#pragma once

#include "platform/profile.h"

namespace guide::platform::win32 {

class Win32ProfileFiles final : public IProfileFiles {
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

}  // namespace guide::platform::win32
