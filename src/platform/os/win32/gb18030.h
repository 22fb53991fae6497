// GB18030 for systems whose conversion functions lack code page 54936 (Wine): two-byte codes as
// in GBK, four-byte codes numbering the remaining BMP characters in order, then U+10000 up.
#pragma once

#include <string>
#include <string_view>

namespace guide::platform::codepage::gb18030 {

std::u16string toUtf16(std::string_view bytes);
std::string fromUtf16(std::u16string_view text);

}  // namespace guide::platform::codepage::gb18030
