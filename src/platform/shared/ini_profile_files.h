// Profile files kept as INI documents: the semantics of every write in one place, over a store
// that reads and writes whole documents (files on Linux, memory in the simulated desktop). Each
// store lists key names its own way, from what it has at hand.
#pragma once

#include <optional>

#include "platform/profile.h"
#include "platform/shared/ini_document.h"

namespace guide::platform::ini {

class IniProfileFiles : public IProfileFiles {
  public:
    bool writeString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) final;
    // In one write of the file.
    bool writeStrings(const std::string& file, const std::string& section,
                      const Entries& entries) final;
    bool writeSection(const std::string& file, const std::string& section,
                      const Entries& entries) final;
    // The lead bytes of the internal code page, in which every name and file is written.
    static text::LeadBytes leadBytes();

  protected:
    enum class ReadResult { Read, Missing, Unreadable };
    // The document of the file; Missing leaves doc empty, as Windows reads a missing file.
    virtual ReadResult read(const std::string& file, IniDocument& doc) const = 0;
    // Replaces the whole file; false when nothing was written.
    virtual bool store(const std::string& file, const IniDocument& doc) = 0;

  private:
    // Reads, edits and stores, creating a missing file; a file that exists but cannot be read is
    // never replaced.
    template <typename Edit>
    bool change(const std::string& file, Edit edit);
};

}  // namespace guide::platform::ini
