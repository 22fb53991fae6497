// The internal code page is the ANSI code page.
#include "image/codepage.h"

#include "image/gdiplus/internal.h"

namespace guide::image {
namespace {

// Goes through UTF-16, calling each API twice: first without a buffer to get the length, then to
// fill it. Explicit lengths keep terminators out of the counts.
std::string convert(std::string_view text, UINT from, UINT to) {
    // The API fails on a zero length, so empty text returns here.
    if (text.empty()) {
        return {};
    }
    int n = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(from, 0, text.data(), int(text.size()), wide.data(), n);
    // Characters missing from the target code page come out replaced.
    int m = WideCharToMultiByte(to, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(m), '\0');
    WideCharToMultiByte(to, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

}  // namespace

std::string utf8ToInternal(std::string_view utf8) {
    return convert(utf8, CP_UTF8, CP_ACP);
}

std::string internalToUtf8(std::string_view text) {
    return convert(text, CP_ACP, CP_UTF8);
}

}  // namespace guide::image
