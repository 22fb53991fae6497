// Profile files of the simulated desktop: the same store as on Linux (shared/ini_profile_files.h),
// kept in memory per file name (compared ignoring letter case, as Windows' file names are). A test
// can read and plant a file's text and make writes fail, as on a full disk.
#pragma once

#include <map>
#include <optional>

#include "platform/shared/ini_profile_files.h"
#include "text/ignore_case.h"

namespace guide::platform::sim {

class SimProfileFiles final : public ini::IniProfileFiles {
  public:
    std::optional<std::string> fileText(const std::string& file) const;
    // What the file holds, read as the system reads it; empty for a missing file.
    ini::IniDocument document(const std::string& file) const;
    void setFileText(const std::string& file, const std::string& text);
    void removeFile(const std::string& file);
    // While set, every write fails and changes nothing.
    void setWritesFail(bool fail) { writesFail_ = fail; }
    // Files below this folder (its name with the final backslash) cannot be written, as in a
    // program's folder the user may not write; empty for none.
    void setUnwritableFolder(std::string folder) { unwritableFolder_ = std::move(folder); }
    // Walks the kept document itself, not a copy of it.
    void forEachKeyName(const std::string& file, const std::string& section,
                        const NameVisitor& visit) const override;

  protected:
    ReadResult read(const std::string& file, ini::IniDocument& doc) const override;
    bool store(const std::string& file, const ini::IniDocument& doc) override;

  private:
    std::map<std::string, ini::IniDocument, text::LessIgnoreCase> files_;
    bool writesFail_ = false;
    std::string unwritableFolder_;
};

}  // namespace guide::platform::sim
