/*
 * Turns the name of an encoding into a numeric code page by scanning a small constant table from
 * the top. Names must agree over their full length, with only ASCII letters folded, so the result
 * does not depend on the locale.
 */
#include "xml/encodings.h"

namespace guide::xml {
namespace {

struct TEncoding {
    std::string_view name;
    CodePage codePage;
};

// Names may share a page, as GBK and GB2312 do with 936, so a page does not lead back to one name.
constexpr TEncoding kEncodings[] = {
    {"UTF-8", 65001},       {"GBK", 936},           {"GB2312", 936},        {"BIG5", 950},
    {"WINDOWS-1250", 1250}, {"WINDOWS-1251", 1251}, {"WINDOWS-1252", 1252}, {"WINDOWS-1253", 1253},
    {"WINDOWS-1254", 1254}, {"WINDOWS-1255", 1255}, {"WINDOWS-1256", 1256}, {"WINDOWS-1257", 1257},
    {"WINDOWS-1258", 1258}, {"ISO-8859-1", 28591},  {"ISO-8859-2", 28592},  {"ISO-8859-3", 28593},
    {"ISO-8859-4", 28594},  {"ISO-8859-5", 28595},  {"ISO-8859-6", 28596},  {"ISO-8859-7", 28597},
    {"ISO-8859-8", 28598},  {"ISO-8859-9", 28599},  {"ISO-2022-JP", 50220}, {"GB18030", 54936},
};
// Adding or removing an entry means changing this count too.
static_assert(std::size(kEncodings) == 24);

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths are what make indexing b with a's positions valid below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<CodePage> XmlCodePageOfEncoding(std::string_view name) {
    for (const TEncoding& encoding : kEncodings) {
        if (equalIgnoringCase(encoding.name, name)) {
            return encoding.codePage;
        }
    }
    return std::nullopt;
}

}  // namespace guide::xml
