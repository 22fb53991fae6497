// Texts across the C interface: NULL coming in is the empty text; going out, a text is written
// into the caller's buffer as far as it fits, never ending inside a character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace guide::capi {

inline std::string textIn(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}

// How many bytes of text fit into room bytes without splitting a character of the internal
// code page.
std::size_t fittingLength(std::string_view text, std::size_t room);

// Writes what fits, terminated; nothing without a buffer or room. The whole length.
std::int32_t copyOut(std::string_view text, char* buffer, std::int32_t size);

}  // namespace guide::capi
