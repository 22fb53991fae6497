// The locale's code set through iconv; C and POSIX locales (no code set of their own) count as
// UTF-8, as everywhere in the program.
#include "image/codepage.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <cstring>
#include <memory>

namespace guide::image {
namespace {

std::string localeCodeSet() {
    const char* set = nl_langinfo(CODESET);
    if (!set || !*set || std::strcmp(set, "ANSI_X3.4-1968") == 0 || strcasecmp(set, "UTF-8") == 0) {
        return "UTF-8";
    }
    return set;
}

std::string convert(std::string_view text, const std::string& from, const std::string& to) {
    if (from == to || text.empty()) {
        return std::string(text);
    }
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == iconv_t(-1)) {
        return std::string(text);
    }
    std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == std::size_t(-1)) {
            // An unconvertible byte becomes a question mark, as Windows does.
            if (outLeft == 0) {
                break;
            }
            *dst++ = '?';
            --outLeft;
            ++in;
            --inLeft;
        }
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string utf8ToInternal(std::string_view utf8) {
    return convert(utf8, "UTF-8", localeCodeSet());
}

std::string internalToUtf8(std::string_view text) {
    return convert(text, localeCodeSet(), "UTF-8");
}

}  // namespace guide::image
