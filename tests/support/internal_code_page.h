// The internal code page set for one test and put back after it, and whether Windows' own
// functions (which use the system's ANSI code page, whatever ours is) compare names in it.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/codepage.h"

namespace guide::test {

class InternalCodePage {
  public:
    explicit InternalCodePage(platform::codepage::CodePage codePage)
        : saved_(platform::codepage::internalCodePage()) {
        platform::codepage::setInternalCodePage(codePage);
    }
    ~InternalCodePage() { platform::codepage::setInternalCodePage(saved_); }
    InternalCodePage(const InternalCodePage&) = delete;
    InternalCodePage& operator=(const InternalCodePage&) = delete;

  private:
    platform::codepage::CodePage saved_;
};

// On Windows the system's ANSI code page is the locale's (936 in a Chinese one); elsewhere the
// system's own functions are ours, which follow the internal code page.
inline bool systemCodePageCanBe(platform::codepage::CodePage codePage) {
#ifdef _WIN32
    return ::GetACP() == codePage;
#else
    (void)codePage;
    return true;
#endif
}

}  // namespace guide::test
