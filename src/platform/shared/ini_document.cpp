#include "platform/shared/ini_document.h"

#include <algorithm>

#include "text/blanks.h"
#include "text/ignore_case.h"

namespace guide::platform::ini {

using text::equalsIgnoreCase;
using text::trimBlanks;
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Windows hands a value back without one pair of quotes around it.
std::string_view stripQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Splits at CR LF, LF or a lone CR; a last line without a line end counts too.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// The section name of a header line ("[name]", the last "]" closing it), or none.
std::optional<std::string_view> headerName(std::string_view line) {
    line = trimBlanks(line);
    const std::size_t close = line.rfind(']');
    if (line.empty() || line.front() != '[' || close == std::string_view::npos) {
        return std::nullopt;
    }
    return trimBlanks(line.substr(1, close - 1));
}

}  // namespace

bool isWritableSection(std::string_view section) {
    return !trimBlanks(section).empty() && !hasLineBreak(section) &&
           section.find(']') == std::string_view::npos;
}

bool isWritableKey(std::string_view key) {
    const std::string_view t = trimBlanks(key);
    return !t.empty() && t == key && !hasLineBreak(key) &&
           key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[';
}

bool isWritableValue(std::string_view value) {
    return !hasLineBreak(value);
}

IniDocument::Line IniDocument::parseLine(std::string_view raw) {
    Line line;
    line.raw = std::string(raw);
    const std::string_view t = trimBlanks(raw);
    if (t.empty()) {
        return line;
    }
    if (t.front() == ';') {
        line.kind = LineKind::Comment;
        return line;
    }
    line.kind = LineKind::Entry;
    const std::size_t eq = t.find('=');
    line.name = std::string(trimBlanks(t.substr(0, eq)));
    if (eq != std::string_view::npos) {
        line.value = std::string(stripQuotes(trimBlanks(t.substr(eq + 1))));
    }
    return line;
}

IniDocument::Line IniDocument::entryLine(std::string_view key, std::string_view value) {
    Line line;
    line.kind = LineKind::Entry;
    line.name = std::string(key);
    line.value = std::string(stripQuotes(trimBlanks(value)));
    line.raw = std::string(key) + "=" + std::string(value);
    return line;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    if (text.starts_with(kUtf8Mark)) {
        doc.byteOrderMark_ = std::string(kUtf8Mark);
        text.remove_prefix(kUtf8Mark.size());
    }
    const std::size_t firstBreak = text.find_first_of("\r\n");
    if (firstBreak != std::string_view::npos && text[firstBreak] == '\n') {
        doc.lineEnd_ = "\n";
    }
    for (std::string_view raw : splitLines(text)) {
        if (const auto name = headerName(raw)) {
            Section section;
            section.name = std::string(*name);
            section.header = std::string(raw);
            section.hasHeader = true;
            doc.sections_.push_back(std::move(section));
            continue;
        }
        doc.sections_.back().lines.push_back(parseLine(raw));
    }
    return doc;
}

std::string IniDocument::text() const {
    std::string out = byteOrderMark_;
    for (const Section& section : sections_) {
        if (section.hasHeader) {
            out += (section.header.empty() ? "[" + section.name + "]" : section.header) + lineEnd_;
        }
        for (const Line& line : section.lines) {
            out += line.raw + lineEnd_;
        }
    }
    return out;
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
    const auto it = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) {
        return s.hasHeader && equalsIgnoreCase(s.name, trimBlanks(name));
    });
    return it == sections_.end() ? nullptr : &*it;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const Section* s = findSection(section);
    if (s == nullptr) {
        return std::nullopt;
    }
    for (const Line& line : s->lines) {
        if (line.kind == LineKind::Entry && equalsIgnoreCase(line.name, trimBlanks(key))) {
            return line.value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* s = findSection(section)) {
        for (const Line& line : s->lines) {
            if (line.kind == LineKind::Entry && !line.name.empty()) {
                names.push_back(line.name);
            }
        }
    }
    return names;
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) {
        if (s.hasHeader) {
            names.push_back(s.name);
        }
    }
    return names;
}

IniDocument::Section& IniDocument::sectionForWriting(std::string_view name) {
    if (const Section* found = findSection(name)) {
        return sections_[static_cast<std::size_t>(found - sections_.data())];
    }
    Section section;
    section.name = std::string(trimBlanks(name));
    section.hasHeader = true;
    sections_.push_back(std::move(section));
    return sections_.back();
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    Section& s = sectionForWriting(section);
    for (Line& line : s.lines) {
        if (line.kind == LineKind::Entry && equalsIgnoreCase(line.name, key)) {
            // The key keeps the spelling the file had, as Windows keeps it.
            line = entryLine(line.name, value);
            return;
        }
    }
    // A new key goes after the section's last non-blank line, before the blank ones.
    auto lastContent = std::find_if(s.lines.rbegin(), s.lines.rend(),
                                    [](const Line& l) { return l.kind != LineKind::Blank; });
    s.lines.insert(lastContent.base(), entryLine(key, value));
}

void IniDocument::replaceSection(std::string_view section, const Entries& entries) {
    Section& s = sectionForWriting(section);
    std::vector<Line> kept;
    // Blank lines that separate this section from the next one stay.
    auto trailing = std::find_if(s.lines.rbegin(), s.lines.rend(),
                                 [](const Line& l) { return l.kind != LineKind::Blank; });
    for (const auto& [key, value] : entries) {
        kept.push_back(entryLine(key, value));
    }
    kept.insert(kept.end(), trailing.base(), s.lines.end());
    s.lines = std::move(kept);
}

void IniDocument::eraseSection(std::string_view section) {
    std::erase_if(sections_, [&](const Section& s) {
        return s.hasHeader && equalsIgnoreCase(s.name, trimBlanks(section));
    });
}

}  // namespace guide::platform::ini
