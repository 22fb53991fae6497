// Profile files of the simulated desktop: the same store as on Linux (ini/ini_document.h), kept
// in memory per file name (compared ignoring letter case, as Windows' file names are). A test can
// read and plant a file's text and make writes fail, as on a full disk.
#pragma once

#include <map>
#include <optional>

#include "platform/ignore_case.h"
#include "platform/ini/ini_document.h"
#include "platform/profile.h"

namespace guide::platform::sim {

class SimProfileFiles final : public IProfileFiles {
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

    std::optional<std::string> fileText(const std::string& file) const;
    void setFileText(const std::string& file, const std::string& text);
    void removeFile(const std::string& file);
    // While set, every write fails and changes nothing.
    void setWritesFail(bool fail) { writesFail_ = fail; }

  private:
    const ini::IniDocument* find(const std::string& file) const;

    std::map<std::string, ini::IniDocument, LessIgnoreCase> files_;
    bool writesFail_ = false;
};

}  // namespace guide::platform::sim
