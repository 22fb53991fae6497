// Profile (INI) files as Windows keeps them: sections and keys compared ignoring letter case, the
// file and the section created when a value is first written, key order kept. Names are file
// names in Windows form; texts are 8-bit strings in the internal code page.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace guide::platform {

class IProfileFiles {
  public:
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Sees one name; the view lasts only for the call.
    using NameVisitor = std::function<void(std::string_view)>;

    virtual ~IProfileFiles() = default;
    // Sets the key, creating the file and the section when needed; false when it was not written.
    virtual bool writeString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& value) = 0;
    // Sets every key as writeString does, leaving the section's other lines (comments, other
    // keys) as they are; a store may do it in one write. Every key that can be written is; false
    // when any was not.
    virtual bool writeStrings(const std::string& file, const std::string& section,
                              const Entries& entries) {
        bool written = true;
        for (const auto& [key, value] : entries) {
            written = writeString(file, section, key, value) && written;
        }
        return written;
    }
    // Hands every key name of the section to visit, in file order, repeats included, without
    // keeping them all at once: a section of millions of lines costs no list of its names. None
    // when the file or the section is missing.
    virtual void forEachKeyName(const std::string& file, const std::string& section,
                                const NameVisitor& visit) const = 0;
    // Replaces every key of the section by these entries in one write, creating it when needed.
    virtual bool writeSection(const std::string& file, const std::string& section,
                              const Entries& entries) = 0;
};

}  // namespace guide::platform
