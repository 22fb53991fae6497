// The encoding names a document may declare, and their code pages.
#pragma once

#include <optional>
#include <string_view>

#include "platform/codepage.h"

namespace guide::xml {

using guide::platform::codepage::CodePage;

// The code page of an encoding name, compared ignoring ASCII case; nothing for names outside the
// table ("UTF-8", "GBK", "GB2312", "BIG5", "WINDOWS-1250".."WINDOWS-1258", "ISO-8859-1".."9",
// "ISO-2022-JP", "GB18030").
std::optional<CodePage> XmlCodePageOfEncoding(std::string_view name);

}  // namespace guide::xml
