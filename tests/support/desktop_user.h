// The Wine tests' user at the real desktop: a click of the system's mouse, and waiting for what
// the system shows by asking again until it is there.
#pragma once

#include <windows.h>

namespace guide::test {

// Asks every 10 ms for at most timeoutMs, and once more at the end; the milliseconds until the
// condition held, or -1.
template <class Condition>
long millisecondsUntil(Condition condition, DWORD timeoutMs) {
    const DWORD started = ::GetTickCount();
    do {
        if (condition()) {
            return static_cast<long>(::GetTickCount() - started);
        }
        ::Sleep(10);
    } while (::GetTickCount() - started < timeoutMs);
    return condition() ? static_cast<long>(::GetTickCount() - started) : -1;
}

// Whether the condition came to hold within timeoutMs.
template <class Condition>
bool waitUntil(Condition condition, DWORD timeoutMs) {
    return millisecondsUntil(condition, timeoutMs) >= 0;
}

// A user's click: the mouse goes there, presses and releases.
inline void clickAt(POINT at) {
    ::SetCursorPos(at.x, at.y);
    ::Sleep(60);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &press[0], sizeof(INPUT));
    ::Sleep(60);
    ::SendInput(1, &press[1], sizeof(INPUT));
}

}  // namespace guide::test
