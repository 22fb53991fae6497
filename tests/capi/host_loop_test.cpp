// The DLL's application sees the host's own message loop: every message a plain GetMessage or
// PeekMessage loop takes from the queue reaches the hook once, one the hook handles goes no
// further, and without a hook nothing is seen.
#include "capi/host_loop.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace guide::capi {
namespace {

// A host's loop: peeks without taking first (the hook must not count those), then takes all.
void hostLoop() {
    MSG message{};
    ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

class HostLoopTest : public ::testing::Test {
  protected:
    HostLoopTest() {
        platform.application().initialize();
        target = reinterpret_cast<HWND>(platform.application().handle());
    }

    void post(UINT msg, WPARAM wParam) { ::PostMessageA(target, msg, wParam, 0); }

    THostLoopPlatform platform;
    HWND target = nullptr;
    std::vector<UINT> seen;
};

TEST_F(HostLoopTest, EveryMessageTheHostsLoopTakesReachesTheHookOnce) {
    platform.application().setMessageHook([&](platform::Message& message) {
        if (message.msg >= WM_APP) {
            seen.push_back(message.msg);
        }
        return false;
    });
    post(WM_APP, 0);
    post(WM_APP + 1, 0);
    hostLoop();
    EXPECT_EQ(seen, (std::vector<UINT>{WM_APP, WM_APP + 1}));

    platform.application().setMessageHook({});
    post(WM_APP + 2, 0);
    hostLoop();
    EXPECT_EQ(seen.size(), 2u) << "without a hook nothing is seen";
}

TEST_F(HostLoopTest, AMessageTheHookHandlesGoesNoFurther) {
    // The host's loop takes a WM_NULL in its place.
    std::vector<UINT> dispatched;
    platform.application().setMessageHook([&](platform::Message& message) {
        if (message.msg == WM_APP) {
            return true;
        }
        if (message.msg == WM_APP + 1) {
            dispatched.push_back(message.msg);
        }
        return false;
    });
    post(WM_APP, 0);
    post(WM_APP + 1, 0);
    // Only the two posted: what else waits (a paint) stays for a loop that dispatches it.
    MSG message{};
    std::vector<UINT> taken;
    while (::PeekMessageA(&message, target, WM_APP, WM_APP + 1, PM_REMOVE)) {
        taken.push_back(message.message);
    }
    EXPECT_EQ(std::count(taken.begin(), taken.end(), WM_APP), 0) << "it became WM_NULL";
    EXPECT_EQ(std::count(taken.begin(), taken.end(), WM_APP + 1), 1);
    EXPECT_EQ(dispatched, std::vector<UINT>{WM_APP + 1});
    // The rest goes as the host's loop would let it go.
    hostLoop();
}

}  // namespace
}  // namespace guide::capi
