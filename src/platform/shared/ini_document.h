// One profile file in memory, read and changed with Windows' profile semantics: sections and
// keys found ignoring letter case (the first of equal names wins), values trimmed and stripped of
// one pair of enclosing quotes, comments (";") and unknown lines kept as they were written. Only
// the lines that change are rewritten, so a file written by Windows keeps its look.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace guide::platform::ini {

// Names and values that would read back as something else (a line break, a "=" in a key, a key
// that reads as a comment or a section, a "]" in a section name) are refused before writing.
bool isWritableSection(std::string_view section);
bool isWritableKey(std::string_view key);
bool isWritableValue(std::string_view value);

class IniDocument {
  public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    static IniDocument parse(std::string_view text);
    // The file's text: its own line ends (CR LF for a new file) and its UTF-8 mark, if it had one.
    std::string text() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> keyNames(std::string_view section) const;
    std::vector<std::string> sectionNames() const;

    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void replaceSection(std::string_view section, const Entries& entries);
    void eraseSection(std::string_view section);

  private:
    enum class LineKind { Blank, Comment, Entry };
    struct Line {
        LineKind kind = LineKind::Blank;
        std::string raw;  // as written, without its line end
        std::string name;
        std::optional<std::string> value;  // none for an entry line without "="
    };
    struct Section {
        std::string name;
        std::string header;      // the header line as written; empty for a new section
        bool hasHeader = false;  // false only for the lines before the first section
        std::vector<Line> lines;
    };

    static Line parseLine(std::string_view raw);
    static Line entryLine(std::string_view key, std::string_view value);
    const Section* findSection(std::string_view name) const;
    Section& sectionForWriting(std::string_view name);

    std::vector<Section> sections_{Section{}};
    std::string byteOrderMark_;
    std::string lineEnd_ = "\r\n";
};

}  // namespace guide::platform::ini
