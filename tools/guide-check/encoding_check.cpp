#include "encoding_check.h"

#include <algorithm>
#include <string>

#include "platform/codepage.h"
#include "xml/encodings.h"

namespace guide::check {
namespace {

namespace cp = platform::codepage;

// The length of the UTF-8 sequence at p (well-formed, shortest form, no surrogate), or 0.
std::size_t utf8SequenceAt(std::string_view text, std::size_t p) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(p);
    if (lead < 0x80) {
        return 1;
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || p + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(p + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const unsigned second = byte(p + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// The length of the character of a code page at p, or 0 when its bytes make none.
std::size_t characterAt(cp::CodePage codePage, std::string_view text, std::size_t p) {
    const auto lead = static_cast<unsigned char>(text[p]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = cp::isLeadByte(codePage, lead) ? 2 : 1;
    if (codePage == cp::kGb18030 && p + 1 < text.size() && text[p + 1] >= '0' &&
        text[p + 1] <= '9') {
        length = 4;
    }
    if (p + length > text.size()) {
        return 0;
    }
    const std::u16string wide = cp::toUtf16(codePage, text.substr(p, length));
    return wide.empty() || wide.find(u'\uFFFD') != std::u16string::npos ? 0 : length;
}

}  // namespace

namespace {

// The code page the declaration names (UTF-8 when it names none) and where the text after it
// begins; nothing without a declaration, or for an encoding the parser does not know or one
// that is not checked byte by byte (a stateful one).
std::optional<std::pair<cp::CodePage, std::size_t>> declaredCodePage(std::string_view text) {
    const std::size_t start = text.find("<?xml");
    if (start == std::string_view::npos ||
        text.substr(0, start).find('<') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t end = text.find("?>", start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view declaration = text.substr(start, end - start);
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) {
        return std::pair(cp::kUtf8, end + 2);
    }
    const std::size_t open = declaration.find_first_of("\"'", name);
    const std::size_t close =
        open == std::string_view::npos ? open : declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const auto known = xml::XmlCodePageOfEncoding(declaration.substr(open + 1, close - open - 1));
    if (!known || *known == cp::kIso2022Jp) {
        return std::nullopt;
    }
    return std::pair(*known, end + 2);
}

TUndecodable placeOf(std::string_view text, std::size_t p) {
    const auto before = text.substr(0, p);
    const std::size_t lineStart = before.rfind('\n') + 1;  // 0 without a line feed
    return TUndecodable{p, std::count(before.begin(), before.end(), '\n') + 1,
                        static_cast<std::int64_t>(p - lineStart) + 1};
}

// The first byte from `from` on that begins no character of the code page, or npos.
std::size_t firstBadByte(cp::CodePage codePage, std::string_view text, std::size_t from) {
    for (std::size_t p = from; p < text.size();) {
        const std::size_t length =
            codePage == cp::kUtf8 ? utf8SequenceAt(text, p) : characterAt(codePage, text, p);
        if (length == 0) {
            return p;
        }
        p += length;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<TUndecodable> firstUndecodable(std::string_view text) {
    const auto declared = declaredCodePage(text);
    if (!declared) {
        return std::nullopt;
    }
    const std::size_t bad = firstBadByte(declared->first, text, declared->second);
    return bad == std::string_view::npos ? std::nullopt : std::optional(placeOf(text, bad));
}

std::optional<TSavedIn> savedInAnotherEncoding(std::string_view text) {
    const auto declared = declaredCodePage(text);
    if (!declared) {
        return std::nullopt;
    }
    const auto high = std::find_if(text.begin() + std::ptrdiff_t(declared->second), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (high == text.end()) {
        return std::nullopt;
    }
    const TUndecodable first = placeOf(text, std::size_t(high - text.begin()));
    // Text of a double-byte code page is hardly ever also UTF-8, while UTF-8 text often is GBK;
    // the double-byte code pages decode much of one another, so only these two are told, and a
    // file declared UTF-8 is told of GBK only when it is no UTF-8.
    const bool utf8 = declared->first == cp::kUtf8;
    const std::size_t from = declared->second;
    if ((utf8 && firstBadByte(cp::kUtf8, text, from) == std::string_view::npos) ||
        firstBadByte(utf8 ? cp::kGbk : cp::kUtf8, text, from) != std::string_view::npos) {
        return std::nullopt;
    }
    return TSavedIn{utf8 ? "GBK" : "UTF-8", first};
}

std::size_t offsetOf(std::string_view text, std::int64_t line, std::int64_t column) {
    std::size_t p = 0;
    for (std::int64_t l = 1; l < line && p < text.size(); ++l) {
        const std::size_t feed = text.find('\n', p);
        p = feed == std::string_view::npos ? text.size() : feed + 1;
    }
    const auto declared = declaredCodePage(text);
    const cp::CodePage codePage = declared ? declared->first : cp::kUtf8;
    for (std::int64_t c = 1; c < column && p < text.size(); ++c) {
        const std::size_t length =
            codePage == cp::kUtf8 ? utf8SequenceAt(text, p) : characterAt(codePage, text, p);
        p += std::max<std::size_t>(length, 1);
    }
    return std::min(p, text.size());
}

}  // namespace guide::check
