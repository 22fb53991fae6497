// Checking on the real system that a window lies over the whole primary screen, edge by edge.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

namespace guide::test {

// A window is sized to the screen as it is shown, by its own process, which a watcher in another
// process may see a moment later on a busy machine: the bounds are read again for a while.
inline void expectCoversTheScreen(HWND window, DWORD timeoutMs = 3000) {
    const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT bounds{};
    const DWORD started = ::GetTickCount();
    while (::GetWindowRect(window, &bounds) && !::EqualRect(&bounds, &screen) &&
           ::GetTickCount() - started < timeoutMs) {
        ::Sleep(20);
    }
    ASSERT_TRUE(::GetWindowRect(window, &bounds));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, screen.right);
    EXPECT_EQ(bounds.bottom, screen.bottom);
}

}  // namespace guide::test
