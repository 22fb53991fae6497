// The internal code page of 8-bit texts (GetACP() on Windows, the locale's code set elsewhere;
// UTF-8 when the locale names none), for the picture layer's own messages and drawn text.
#pragma once

#include <string>
#include <string_view>

namespace guide::image {

// Our messages are written as UTF-8 in the sources.
std::string utf8ToInternal(std::string_view utf8);
std::string internalToUtf8(std::string_view text);

}  // namespace guide::image
