// Code pages: the internal 8-bit code page of every string in the core, conversions between the
// code pages that documents may declare and UTF-16, lead-byte tests and letter classification.
// Free functions, so that the XML library can use them without a platform object.
// Implemented by os/win32/codepage.cpp (the Win32 conversion functions) and os/posix/codepage.cpp
// (iconv).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace guide::platform::codepage {

using CodePage = std::uint32_t;

constexpr CodePage kUtf8 = 65001;
constexpr CodePage kGbk = 936;
constexpr CodePage kBig5 = 950;
constexpr CodePage kIso2022Jp = 50220;
constexpr CodePage kGb18030 = 54936;

// The code page of every 8-bit string inside the program: GetACP() on Windows, the locale's code
// set on Linux (65001 when the locale names none). Read once, on first use.
CodePage internalCodePage();
// Replaces the internal code page for the rest of the process (tests, tools). Takes effect for
// the classification and conversions that follow.
void setInternalCodePage(CodePage codePage);

// True when conversions from and to this code page work on this system.
bool isSupported(CodePage codePage);

// Converts bytes of the code page to UTF-16. Bytes that form no character of the code page become
// U+FFFD, one per byte, so that nothing is lost silently and the conversion never fails.
std::u16string toUtf16(CodePage codePage, std::string_view bytes);
// Converts UTF-16 to the code page; characters the code page lacks become its default character
// ("?"). Unpaired surrogates count as such characters.
std::string fromUtf16(CodePage codePage, std::u16string_view text);
// Converts between two code pages through UTF-16; a copy when both are the same.
inline std::string convert(CodePage from, CodePage to, std::string_view bytes) {
    if (from == to) {
        return std::string(bytes);
    }
    return fromUtf16(to, toUtf16(from, bytes));
}

// The internal code page's texts to and from UTF-8 (messages in the sources are UTF-8).
inline std::string toInternal(std::string_view utf8) {
    return convert(kUtf8, internalCodePage(), utf8);
}
inline std::string fromInternal(std::string_view internal) {
    return convert(internalCodePage(), kUtf8, internal);
}

// True when the byte starts a character of two or more bytes in a double-byte code page
// (IsDBCSLeadByteEx); always false for single-byte code pages and UTF-8.
bool isLeadByte(CodePage codePage, unsigned char byte);

// Letter and letter-or-digit tests of a single byte of the internal code page (IsCharAlphaA and
// IsCharAlphaNumericA). In UTF-8 every byte from 0x80 up counts as a letter, so names may hold
// any non-ASCII character.
bool isLetter(unsigned char byte);
bool isLetterOrDigit(unsigned char byte);

}  // namespace guide::platform::codepage
