// Code pages on Windows: the Win32 conversion and classification functions; the internal code
// page of the system is its ANSI code page (GetACP).
#include "platform/codepage.h"
#include "platform/os/system_code_page.h"

#include <windows.h>

#include "platform/os/win32/gb18030.h"

#include <climits>

namespace guide::platform::codepage {
namespace {

// Code pages whose conversions reject every flag but MB_ERR_INVALID_CHARS.
bool takesNoFlags(CodePage codePage) {
    return codePage == kUtf8 || codePage == kGb18030 || codePage == kIso2022Jp ||
           (codePage >= 50220 && codePage <= 50229) || codePage == 65000 || codePage == 42;
}

// Code page 54936 comes from our own tables where the system lacks it.
bool ownGb18030(CodePage codePage) {
    // Asking the system costs far more than a conversion under Wine: ask once.
    static const bool systemLacksIt = !IsValidCodePage(kGb18030);
    return codePage == kGb18030 && systemLacksIt;
}

int clampedSize(size_t size) {
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

// Converts one piece of at most INT_MAX bytes.
void appendWide(CodePage codePage, std::string_view bytes, std::u16string& out) {
    const int inSize = clampedSize(bytes.size());
    const int needed = MultiByteToWideChar(codePage, 0, bytes.data(), inSize, nullptr, 0);
    if (needed <= 0) {
        for (char byte : bytes.substr(0, inSize)) {
            out.push_back(static_cast<unsigned char>(byte) < 0x80 ? byte : u'\uFFFD');
        }
        return;
    }
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(needed));
    MultiByteToWideChar(codePage, 0, bytes.data(), inSize,
                        reinterpret_cast<wchar_t*>(out.data() + start), needed);
}

// A character of the internal code page standing alone: its UTF-16 form, or 0 when the byte is
// no character by itself.
wchar_t wideOf(CodePage codePage, unsigned char byte) {
    const char single = static_cast<char>(byte);
    wchar_t wide = 0;
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &single, 1, &wide, 1) != 1) {
        return 0;
    }
    return wide;
}

bool classify(unsigned char byte, bool digitsToo) {
    const CodePage codePage = internalCodePage();
    if (byte >= 0x80 && codePage == kUtf8) {
        return true;
    }
    if (codePage == GetACP()) {
        return digitsToo ? IsCharAlphaNumericA(static_cast<CHAR>(byte)) != FALSE
                         : IsCharAlphaA(static_cast<CHAR>(byte)) != FALSE;
    }
    const wchar_t wide = wideOf(codePage, byte);
    if (wide == 0) {
        return false;
    }
    return digitsToo ? IsCharAlphaNumericW(wide) != FALSE : IsCharAlphaW(wide) != FALSE;
}

}  // namespace

CodePage systemCodePage() {
    return GetACP();
}

bool isSupported(CodePage codePage) {
    return IsValidCodePage(codePage) != FALSE || codePage == kGb18030;
}

std::u16string toUtf16(CodePage codePage, std::string_view bytes) {
    if (ownGb18030(codePage)) {
        return gb18030::toUtf16(bytes);
    }
    std::u16string out;
    while (!bytes.empty()) {
        // Only inputs above a gigabyte are split; the cut may fall inside a character there.
        size_t piece = std::min(bytes.size(), static_cast<size_t>(INT_MAX / 2));
        appendWide(codePage, bytes.substr(0, piece), out);
        bytes.remove_prefix(piece);
    }
    return out;
}

std::string fromUtf16(CodePage codePage, std::u16string_view text) {
    std::string out;
    if (text.empty()) {
        return out;
    }
    if (ownGb18030(codePage)) {
        return gb18030::fromUtf16(text);
    }
    const int inSize = clampedSize(text.size());
    const wchar_t* in = reinterpret_cast<const wchar_t*>(text.data());
    // No best-fit replacements: a character the code page lacks becomes the default character.
    const DWORD flags = takesNoFlags(codePage) ? 0 : WC_NO_BEST_FIT_CHARS;
    const int needed =
        WideCharToMultiByte(codePage, flags, in, inSize, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        for (char16_t unit : text) {
            out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        }
        return out;
    }
    out.resize(static_cast<size_t>(needed));
    WideCharToMultiByte(codePage, flags, in, inSize, out.data(), needed, nullptr, nullptr);
    if (static_cast<size_t>(inSize) < text.size()) {
        out += fromUtf16(codePage, text.substr(static_cast<size_t>(inSize)));
    }
    return out;
}

bool isLeadByte(CodePage codePage, unsigned char byte) {
    // Every byte that starts a two- or four-byte code of GB18030.
    if (codePage == kGb18030) {
        return byte >= 0x81 && byte <= 0xFE;
    }
    if (takesNoFlags(codePage)) {
        return false;
    }
    return IsDBCSLeadByteEx(codePage, byte) != FALSE;
}

bool isLetter(unsigned char byte) {
    return classify(byte, false);
}

bool isLetterOrDigit(unsigned char byte) {
    return classify(byte, true);
}

}  // namespace guide::platform::codepage
