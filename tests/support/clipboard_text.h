// The text on the system clipboard (CF_TEXT) as any program pasting now would get it; empty when
// it holds none. The product only puts text there; Windows tests read it back here.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace guide::test {

inline std::string clipboardText() {
    // Another program may hold the clipboard for a moment.
    bool open = false;
    for (int attempt = 0; attempt < 10 && !open; ++attempt) {
        open = ::OpenClipboard(nullptr) != 0;
        if (!open) {
            ::Sleep(10);
        }
    }
    if (!open) {
        return std::string();
    }
    std::string text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const auto* locked = static_cast<const char*>(::GlobalLock(data))) {
            text.assign(locked, ::strnlen(locked, ::GlobalSize(data)));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

}  // namespace guide::test
