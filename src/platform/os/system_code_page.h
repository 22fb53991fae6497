// What each system's code-page service tells the one internal code page that every system keeps
// the same way (internal_code_page.cpp).
#pragma once

#include "platform/codepage.h"

namespace guide::platform::codepage {

// The code page the system gives this process's 8-bit strings: GetACP() on Windows, the locale's
// code set on Linux (65001 when the locale names none).
CodePage systemCodePage();

}  // namespace guide::platform::codepage
