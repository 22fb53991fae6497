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

std::optional<TUndecodable> firstUndecodable(std::string_view text) {
    // The declaration is read byte for byte; what follows it is decoded.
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
    cp::CodePage codePage = cp::kUtf8;
    const std::size_t name = declaration.find("encoding");
    if (name != std::string_view::npos) {
        const std::size_t open = declaration.find_first_of("\"'", name);
        const std::size_t close =
            open == std::string_view::npos ? open : declaration.find(declaration[open], open + 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        const auto known =
            xml::XmlCodePageOfEncoding(declaration.substr(open + 1, close - open - 1));
        // A stateful encoding is not checked byte by byte.
        if (!known || *known == cp::kIso2022Jp) {
            return std::nullopt;
        }
        codePage = *known;
    }
    for (std::size_t p = end + 2; p < text.size();) {
        const std::size_t length =
            codePage == cp::kUtf8 ? utf8SequenceAt(text, p) : characterAt(codePage, text, p);
        if (length == 0) {
            const auto before = text.substr(0, p);
            const std::size_t lineStart = before.rfind('\n') + 1;  // 0 without a line feed
            return TUndecodable{p, std::count(before.begin(), before.end(), '\n') + 1,
                                static_cast<std::int64_t>(p - lineStart) + 1};
        }
        p += length;
    }
    return std::nullopt;
}

}  // namespace guide::check
