// Checking on the real system that a window lies over the whole primary screen, edge by edge.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

namespace guide::test {

inline void expectCoversTheScreen(HWND window) {
    RECT bounds{};
    ASSERT_TRUE(::GetWindowRect(window, &bounds));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(bounds.bottom, ::GetSystemMetrics(SM_CYSCREEN));
}

}  // namespace guide::test
