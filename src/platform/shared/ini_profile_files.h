// Profile files kept as INI documents: the semantics of every call in one place, over a store
// that reads and writes whole documents (files on Linux, memory in the simulated desktop).
#pragma once

#include <optional>

#include "platform/profile.h"
#include "platform/shared/ini_document.h"

namespace guide::platform::ini {

class IniProfileFiles : public IProfileFiles {
  public:
    std::string readString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& defaultValue) const final;
    bool writeString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) final;
    // In one write of the file.
    bool writeStrings(const std::string& file, const std::string& section,
                      const Entries& entries) final;
    std::vector<std::string> keyNames(const std::string& file,
                                      const std::string& section) const final;
    // Walks the file's document; a store that has the file's text at hand walks that instead.
    void forEachKeyName(const std::string& file, const std::string& section,
                        const NameVisitor& visit) const override;
    std::vector<std::string> sectionNames(const std::string& file) const final;
    bool writeSection(const std::string& file, const std::string& section,
                      const Entries& entries) final;
    bool eraseSection(const std::string& file, const std::string& section) final;

  protected:
    // The lead bytes of the internal code page, in which every name and file is written.
    static text::LeadBytes leadBytes();

    enum class ReadResult { Read, Missing, Unreadable };
    // The document of the file; Missing leaves doc empty, as Windows reads a missing file.
    virtual ReadResult read(const std::string& file, IniDocument& doc) const = 0;
    // Replaces the whole file; false when nothing was written.
    virtual bool store(const std::string& file, const IniDocument& doc) = 0;

  private:
    IniDocument readOrEmpty(const std::string& file) const;
    // Reads, edits and stores; a file that exists but cannot be read is never replaced.
    template <typename Edit>
    bool change(const std::string& file, bool createMissing, Edit edit);
};

}  // namespace guide::platform::ini
