// One profile file in memory, read and changed with Windows' profile semantics: sections and
// keys found ignoring letter case where a character of the file's code page begins (the first of
// equal names wins), values trimmed and stripped of one pair of enclosing quotes, comments (";")
// and unknown lines kept as they were written. Only the lines that change are rewritten, so a
// file written by Windows keeps its look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/ignore_case.h"

namespace guide::platform::ini {

// Names and values that would read back as something else (a line break, a "=" in a key, a key
// that reads as a comment or a section, a "]" in a section name) are refused before writing.
bool isWritableSection(std::string_view section);
bool isWritableKey(std::string_view key);
bool isWritableValue(std::string_view value);

class IniDocument {
  public:
    using Entries = std::vector<std::pair<std::string, std::string>>;
    using NameVisitor = std::function<void(std::string_view)>;

    // An empty document whose names are in the code page with these lead bytes.
    explicit IniDocument(const text::LeadBytes& leadBytes) : lead_(leadBytes) {}
    static IniDocument parse(std::string_view text, const text::LeadBytes& leadBytes);
    // The file's text: its own line ends (CR LF for a new file) and its UTF-8 mark, if it had one.
    std::string text() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> keyNames(std::string_view section) const;
    // The key names of the section one by one, repeats included, as keyNames lists them.
    void forEachKeyName(std::string_view section, const NameVisitor& visit) const;
    // The same straight from a file's text, without making its document: only the text is kept.
    static void forEachKeyName(std::string_view text, std::string_view section,
                               const text::LeadBytes& leadBytes, const NameVisitor& visit);
    std::vector<std::string> sectionNames() const;

    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Sets every key as setValue does, in one walk over the section; its other lines stay.
    void setValues(std::string_view section, const Entries& entries);
    void replaceSection(std::string_view section, const Entries& entries);
    void eraseSection(std::string_view section);

  private:
    // A line as a piece of text_, without its line end. Lines are kept as such pieces and read
    // when they are looked at, so that a document costs little more than its file: files are
    // read up to 64 MiB, far below the 4 GiB these offsets reach.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    // The lines of one section: its header and the lines up to the next header.
    struct SectionRange {
        std::size_t header;
        std::size_t end;
    };

    std::string_view lineText(Span line) const;
    Span appendLine(std::string_view text);
    std::optional<SectionRange> findSection(std::string_view name) const;
    SectionRange sectionForWriting(std::string_view name);
    SectionRange rangeFrom(std::size_t header) const;

    std::string text_;
    // Every line in file order, section headers included; lines before the first header belong
    // to no section.
    std::vector<Span> lines_;
    std::string byteOrderMark_;
    std::string lineEnd_ = "\r\n";
    text::LeadBytes lead_;
};

}  // namespace guide::platform::ini
