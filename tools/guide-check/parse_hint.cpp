#include "parse_hint.h"

#include <algorithm>
#include <vector>

namespace guide::check {
namespace {

struct TOpenElement {
    std::string name;
    std::int64_t line = 0;
};

bool isNameCharacter(char c) {
    return c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' &&
           static_cast<unsigned char>(c) > ' ';
}

std::string nameAt(std::string_view text, std::size_t p) {
    std::size_t end = p;
    while (end < text.size() && isNameCharacter(text[end])) {
        ++end;
    }
    return std::string(text.substr(p, end - p));
}

std::int64_t lineOf(std::string_view text, std::size_t p) {
    return std::count(text.begin(), text.begin() + std::ptrdiff_t(p), '\n') + 1;
}

// Past the end of the start tag at p, quoted values skipped; npos when it does not end.
std::size_t startTagEnd(std::string_view text, std::size_t p) {
    char quote = 0;
    for (; p < text.size(); ++p) {
        if (quote != 0) {
            quote = text[p] == quote ? 0 : quote;
        } else if (text[p] == '"' || text[p] == '\'') {
            quote = text[p];
        } else if (text[p] == '>') {
            return p + 1;
        }
    }
    return std::string_view::npos;
}

// The elements open before `offset`, outermost first, and the name of the end tag the offset
// stands in (empty when it stands in none).
struct TScan {
    std::vector<TOpenElement> open;
    std::string endTag;
};

TScan scanTo(std::string_view text, std::size_t offset) {
    TScan scan;
    static constexpr std::pair<std::string_view, std::string_view> kSkipped[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
    for (std::size_t p = text.find('<'); p < offset; p = text.find('<', p)) {
        const std::string_view rest = text.substr(p);
        const auto skipped = std::find_if(std::begin(kSkipped), std::end(kSkipped),
                                          [&](const auto& s) { return rest.starts_with(s.first); });
        if (skipped != std::end(kSkipped)) {
            const std::size_t end = text.find(skipped->second, p + skipped->first.size());
            if (end == std::string_view::npos) {
                break;
            }
            p = end + skipped->second.size();
            continue;
        }
        if (rest.starts_with("</")) {
            const std::size_t end = text.find('>', p);
            if (end == std::string_view::npos || end >= offset) {
                scan.endTag = nameAt(text, p + 2);
                break;
            }
            if (!scan.open.empty()) {
                scan.open.pop_back();
            }
            p = end + 1;
            continue;
        }
        const std::size_t end = startTagEnd(text, p);
        if (end == std::string_view::npos || end > offset) {
            break;
        }
        if (text[end - 2] != '/') {
            scan.open.push_back({nameAt(text, p + 1), lineOf(text, p)});
        }
        p = end;
    }
    return scan;
}

char previousCharacter(std::string_view text, std::size_t offset) {
    std::size_t p = std::min(offset, text.size());
    while (p > 0 && static_cast<unsigned char>(text[p - 1]) <= ' ') {
        --p;
    }
    return p > 0 ? text[p - 1] : 0;
}

bool onlyBlanksFrom(std::string_view text, std::size_t offset) {
    return std::all_of(text.begin() + std::ptrdiff_t(std::min(offset, text.size())), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

std::string parseHint(std::string_view text, std::size_t offset, std::string_view message) {
    const TScan scan = scanTo(text, offset);
    if (!scan.endTag.empty() && !scan.open.empty() && scan.open.back().name != scan.endTag) {
        const TOpenElement& open = scan.open.back();
        return "</" + scan.endTag + "> stands where <" + open.name + "> (opened on line " +
               std::to_string(open.line) + ") is open: correct the end tag's name, or close <" +
               open.name + "> before it";
    }
    if (scan.endTag.empty() && !scan.open.empty() && onlyBlanksFrom(text, offset)) {
        const TOpenElement& open = scan.open.back();
        return "the file ends while <" + open.name + "> (opened on line " +
               std::to_string(open.line) + ") is open: its end tag </" + open.name + "> is missing";
    }
    const auto says = [&](std::string_view words) {
        return message.find(words) != std::string_view::npos;
    };
    const char before = previousCharacter(text, offset);
    if (says("Line constant expected")) {
        return "an attribute's value must stand in quotes: Name=\"value\"";
    }
    if (says("cannot be used in the values of attributes")) {
        return "an attribute's value lacks its closing quote, or holds a \"<\" (write it as "
               "&lt;)";
    }
    if (says("Unknown XML entity symbol name") || (says("Name must start") && before == '&')) {
        return "XML knows only &amp;, &lt;, &gt;, &quot;, &apos; and &#number;: write a \"&\" of "
               "the text as &amp;";
    }
    if (says("Name must start") && before == '<') {
        return "write a \"<\" of the text as &lt;";
    }
    return "";
}

}  // namespace guide::check
