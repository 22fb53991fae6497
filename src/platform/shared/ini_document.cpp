#include "platform/shared/ini_document.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "text/blanks.h"
#include "text/ignore_case.h"

namespace guide::platform::ini {

using text::equalsIgnoreCase;
using text::trimBlanks;
namespace {

// Left in the text, the mark would stand before the first line's "[" and hide that header.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Windows hands a value back without one pair of quotes around it.
std::string_view stripQuotes(std::string_view v) {
    // The size test keeps a lone quote from counting as both ends of a pair. The two ends must be
    // the same character, so "x' stays whole.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// The section name of a header line ("[name]", the last "]" closing it), or none.
std::optional<std::string_view> headerName(std::string_view line) {
    // Only blanks may stand before the "[", and whatever follows the last "]" is ignored: "[a]b]
    // x" names "a]b". The name may come out empty, as for "[]".
    line = trimBlanks(line);
    const std::size_t close = line.rfind(']');
    if (line.empty() || line.front() != '[' || close == std::string_view::npos) {
        return std::nullopt;
    }
    return trimBlanks(line.substr(1, close - 1));
}

enum class LineKind { Blank, Comment, Entry, Header };

// What a line says: views into the line itself.
struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::string_view name;
    std::optional<std::string_view> value;  // none for an entry line without "="
};

ParsedLine parseLine(std::string_view raw) {
    // The header test comes first, so "[a=b]" is a section and not a key. A line that starts with
    // "[" but has no "]" falls through and becomes an entry.
    if (const auto name = headerName(raw)) {
        return {LineKind::Header, *name, std::nullopt};
    }
    const std::string_view t = trimBlanks(raw);
    if (t.empty()) {
        return {};
    }
    if (t.front() == ';') {
        return {LineKind::Comment, {}, std::nullopt};
    }
    const std::size_t eq = t.find('=');
    // Without "=" eq is npos, and substr then takes the whole line as the name.
    ParsedLine line{LineKind::Entry, trimBlanks(t.substr(0, eq)), std::nullopt};
    if (eq != std::string_view::npos) {
        // Blanks are trimmed before the quotes are stripped, so blanks inside the quotes survive.
        // An empty text after "=" gives an empty value, which is not the same as none.
        line.value = stripQuotes(trimBlanks(t.substr(eq + 1)));
    }
    return line;
}

// Calls line(start, size) for every line of the text, split at CR LF, LF or a lone CR, until it
// returns false; a last line without a line end counts too.
template <typename Line>
void forEachLine(std::string_view text, Line line) {
    // For "a\r\nb" this calls line(0, 1) and line(3, 1): the LF after a CR is skipped, so the pair
    // makes one break. Two breaks in a row give an empty line, but a break at the very end of the
    // text adds none.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            if (!line(start, i - start)) {
                return;
            }
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        line(start, text.size() - start);
    }
}

// The name of a key line, or none for a blank line, a comment or a key line without a name.
std::optional<std::string_view> keyName(std::string_view raw) {
    const ParsedLine line = parseLine(raw);
    if (line.kind == LineKind::Entry && !line.name.empty()) {
        return line.name;
    }
    return std::nullopt;
}

// Hands visit the key names of the first section of that name, as findSection finds it, among
// the lines that eachLine hands its callback one by one; the callback's false ends the walk.
template <typename EachLine>
void visitKeyNames(EachLine eachLine, std::string_view section, const text::LeadBytes& lead,
                   const IniDocument::NameVisitor& visit) {
    const std::string_view wanted = trimBlanks(section);
    bool inside = false;
    eachLine([&](std::string_view line) {
        if (const auto header = headerName(line)) {
            // The next header ends the section even when it repeats the same name, so a later
            // section of that name is not visited.
            if (inside) {
                return false;
            }
            inside = equalsIgnoreCase(*header, wanted, lead);
        } else if (inside) {
            if (const auto name = keyName(line)) {
                visit(*name);
            }
        }
        return true;
    });
}

std::uint32_t checkedSize(std::size_t size) {
    // Spans store 32-bit offsets, and a plain cast of a larger size would wrap and point at the
    // wrong text.
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a profile file of more than 4 GiB");
    }
    return static_cast<std::uint32_t>(size);
}

}  // namespace

bool isWritableSection(std::string_view section) {
    return !trimBlanks(section).empty() && !hasLineBreak(section) &&
           section.find(']') == std::string_view::npos;
}

bool isWritableKey(std::string_view key) {
    const std::string_view t = trimBlanks(key);
    // Names are trimmed when parsed, so a key with outer blanks would not be found again under its
    // own spelling. A leading "[" is refused because the value can close it: "[a" with value "b]"
    // would be written as the header "[a=b]". The emptiness test must stay ahead of front().
    return !t.empty() && t == key && !hasLineBreak(key) &&
           key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[';
}

bool isWritableValue(std::string_view value) {
    return !hasLineBreak(value);
}

IniDocument IniDocument::parse(std::string_view text, const text::LeadBytes& leadBytes) {
    IniDocument doc(leadBytes);
    if (text.starts_with(kUtf8Mark)) {
        doc.byteOrderMark_ = std::string(kUtf8Mark);
        text.remove_prefix(kUtf8Mark.size());
    }
    const std::size_t firstBreak = text.find_first_of("\r\n");
    // The first break decides the line end for the whole file; a CR in first place, alone or
    // before LF, leaves the default CR LF.
    if (firstBreak != std::string_view::npos && text[firstBreak] == '\n') {
        doc.lineEnd_ = "\n";
    }
    checkedSize(text.size());
    doc.text_ = std::string(text);
    // A CR LF pair is counted twice, so this is an upper bound on the lines, and the list does not
    // have to grow while it is filled.
    doc.lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                std::count(text.begin(), text.end(), '\r') + 1));
    forEachLine(text, [&doc](std::size_t start, std::size_t size) {
        doc.lines_.push_back({checkedSize(start), checkedSize(size)});
        return true;
    });
    return doc;
}

std::string IniDocument::text() const {
    std::string out = byteOrderMark_;
    // Listed lines never overlap in text_, so its size covers them all even when replaced text is
    // still in it. Every line gets lineEnd_, so mixed breaks become uniform and a last line
    // without a break gains one.
    out.reserve(out.size() + text_.size() + lines_.size() * lineEnd_.size());
    for (const Span line : lines_) {
        out.append(lineText(line));
        out.append(lineEnd_);
    }
    return out;
}

std::string_view IniDocument::lineText(Span line) const {
    return std::string_view(text_).substr(line.offset, line.size);
}

IniDocument::Span IniDocument::appendLine(std::string_view line) {
    const Span span{checkedSize(text_.size()), checkedSize(line.size())};
    // The sum is checked before anything is appended, so a text that would grow too large throws
    // with text_ still unchanged. Appending may move the buffer: views from lineText are invalid
    // afterwards, while spans stay good because they are offsets.
    checkedSize(text_.size() + line.size());
    text_.append(line);
    return span;
}

IniDocument::SectionRange IniDocument::rangeFrom(std::size_t header) const {
    std::size_t end = header + 1;
    while (end < lines_.size() && !headerName(lineText(lines_[end]))) {
        ++end;
    }
    return {header, end};
}

std::optional<IniDocument::SectionRange> IniDocument::findSection(std::string_view name) const {
    const std::string_view wanted = trimBlanks(name);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto found = headerName(lineText(lines_[i]));
        if (found && equalsIgnoreCase(*found, wanted, lead_)) {
            // The range holds indexes into lines_, so it is valid only until lines are inserted or
            // removed.
            return rangeFrom(i);
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const auto range = findSection(section);
    if (!range) {
        return std::nullopt;
    }
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const ParsedLine line = parseLine(lineText(lines_[i]));
        if (line.kind == LineKind::Entry && equalsIgnoreCase(line.name, trimBlanks(key), lead_)) {
            // The first entry of that name settles the answer: if it has no "=", the result is
            // none even when a later repeat has a value.
            return line.value ? std::optional<std::string>(*line.value) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    forEachKeyName(section, [&names](std::string_view name) { names.emplace_back(name); });
    return names;
}

void IniDocument::forEachKeyName(std::string_view section, const NameVisitor& visit) const {
    const auto eachLine = [this](const auto& line) {
        for (const Span span : lines_) {
            if (!line(lineText(span))) {
                return;
            }
        }
    };
    visitKeyNames(eachLine, section, lead_, visit);
}

void IniDocument::forEachKeyName(std::string_view text, std::string_view section,
                                 const text::LeadBytes& leadBytes, const NameVisitor& visit) {
    if (text.starts_with(kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
    }
    const auto eachLine = [text](const auto& line) {
        // The views handed on point into the caller's text, and a false from the callback stops
        // the split as well, so the rest of a long file is not scanned.
        forEachLine(text, [&](std::size_t start, std::size_t size) {
            return line(text.substr(start, size));
        });
    };
    visitKeyNames(eachLine, section, leadBytes, visit);
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const Span line : lines_) {
        if (const auto name = headerName(lineText(line))) {
            names.emplace_back(*name);
        }
    }
    return names;
}

IniDocument::SectionRange IniDocument::sectionForWriting(std::string_view name) {
    if (const auto found = findSection(name)) {
        return *found;
    }
    // A new section goes to the end of the file, and its range is just the header, with no lines
    // in it yet.
    lines_.push_back(appendLine("[" + std::string(trimBlanks(name)) + "]"));
    return {lines_.size() - 1, lines_.size()};
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    setValues(section, {{std::string(key), std::string(value)}});
}

void IniDocument::setValues(std::string_view section, const Entries& entries) {
    const SectionRange range = sectionForWriting(section);
    // One walk over the section finds the line of every key there (the first of equal names), so
    // that many keys cost one pass, not one each. Names are copied: appending lines may move the
    // text they were read from.
    std::unordered_map<std::string, std::size_t, text::HashIgnoreCase, text::EqualIgnoreCase>
        lineOf(0, text::HashIgnoreCase{lead_}, text::EqualIgnoreCase{lead_});
    std::size_t lastContent = range.header;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const ParsedLine line = parseLine(lineText(lines_[i]));
        if (line.kind == LineKind::Entry) {
            lineOf.try_emplace(std::string(line.name), i);
        }
        if (line.kind != LineKind::Blank) {
            lastContent = i;
        }
    }
    // A new key goes after the section's last non-blank line, before the blank ones; the lines
    // added are numbered from kAdded on until they are inserted.
    constexpr std::size_t kAdded = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);
    std::vector<Span> added;
    for (const auto& [key, value] : entries) {
        const auto [found, isNew] = lineOf.try_emplace(key, kAdded + added.size());
        if (isNew) {
            added.push_back(appendLine(key + "=" + value));
            continue;
        }
        const std::size_t at = found->second;
        Span& line = at >= kAdded ? added[at - kAdded] : lines_[at];
        // The key keeps the spelling the file had, as Windows keeps it.
        const std::string name(parseLine(lineText(line)).name);
        line = appendLine(name + "=" + value);
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastContent + 1), added.begin(),
                  added.end());
}

void IniDocument::replaceSection(std::string_view section, const Entries& entries) {
    const SectionRange range = sectionForWriting(section);
    // Blank lines that separate this section from the next one stay.
    std::size_t trailing = range.end;
    // Stops right below the header at the latest, so a section of blank lines only keeps them all,
    // and the new entries go above them.
    while (trailing > range.header + 1 &&
           parseLine(lineText(lines_[trailing - 1])).kind == LineKind::Blank) {
        --trailing;
    }
    std::vector<Span> written;
    written.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        written.push_back(appendLine(key + "=" + value));
    }
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(range.header + 1);
    // Everything between the header and the trailing blanks goes, comments included. The position
    // is worked out again for the insert, since erase invalidates first.
    lines_.erase(first, lines_.begin() + static_cast<std::ptrdiff_t>(trailing));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(range.header + 1), written.begin(),
                  written.end());
}

void IniDocument::eraseSection(std::string_view section) {
    const std::string_view wanted = trimBlanks(section);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines_.size();) {
        const auto name = headerName(lineText(lines_[i]));
        if (name && equalsIgnoreCase(*name, wanted, lead_)) {
            // Jumps over the header and its lines. Since kept never passes i, the lines still to
            // be examined have not been overwritten.
            i = rangeFrom(i).end;
            continue;
        }
        lines_[kept++] = lines_[i++];
    }
    lines_.resize(kept);
}

}  // namespace guide::platform::ini
