// The application object: its message loop, processMessages, terminate and the application-wide
// hook on every message the loop takes.
#include <stdexcept>

#include "platform/contract/backends.h"

namespace guide::platform::contract {
namespace {

constexpr std::uint32_t kProbe = msg::kUser + 7;

template <class Backend>
using ApplicationContract = ContractTest<Backend>;
TYPED_TEST_SUITE(ApplicationContract, ContractBackends, BackendName);

TYPED_TEST(ApplicationContract, TheHookSeesPostedMessagesAndTerminateEndsTheLoop) {
    int seen = 0;
    this->app.setMessageHook([&](Message& message) {
        if (message.msg == kProbe) {
            ++seen;
            EXPECT_EQ(message.wParam, 11u);
            EXPECT_EQ(message.lParam, 22);
            if (seen == 2) {
                this->app.terminate();
            }
            return true;
        }
        return false;
    });
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(this->platform.windows().postMessage(this->app.handle(), kProbe, 11, 22));
    }
    this->app.run();
    EXPECT_EQ(seen, 2);
    // The loop stays ended: a second run returns at once.
    this->platform.windows().postMessage(this->app.handle(), kProbe, 11, 22);
    this->app.run();
    EXPECT_EQ(seen, 2);
}

TYPED_TEST(ApplicationContract, ProcessMessagesHandlesWhatIsWaitingAndReturns) {
    int seen = 0;
    this->app.setMessageHook([&](Message& message) { return message.msg == kProbe && ++seen > 0; });
    for (int i = 0; i < 3; ++i) {
        this->platform.windows().postMessage(this->app.handle(), kProbe, 0, 0);
    }
    this->app.processMessages();
    EXPECT_EQ(seen, 3);
    // An empty hook removes it.
    this->app.setMessageHook({});
    this->platform.windows().postMessage(this->app.handle(), kProbe, 0, 0);
    this->app.processMessages();
    EXPECT_EQ(seen, 3);
    // The loop was not ended: run still takes messages until it is.
    this->app.setMessageHook([&](Message& message) {
        if (message.msg == kProbe) {
            ++seen;
            this->app.terminate();
        }
        return message.msg == kProbe;
    });
    this->platform.windows().postMessage(this->app.handle(), kProbe, 0, 0);
    this->app.run();
    EXPECT_EQ(seen, 4);
}

TYPED_TEST(ApplicationContract, TerminateBeforeRunReturnsAtOnce) {
    int seen = 0;
    this->app.setMessageHook([&](Message& message) { return message.msg == kProbe && ++seen > 0; });
    this->platform.windows().postMessage(this->app.handle(), kProbe, 0, 0);
    this->app.terminate();
    this->app.run();
    EXPECT_EQ(seen, 0);
}

TYPED_TEST(ApplicationContract, AnExceptionOfACallbackLeavesTheLoop) {
    auto timer = this->platform.timers().createTimer();
    timer->setInterval(10);
    timer->setOnTimer([] { throw std::runtime_error("from a timer"); });
    timer->setEnabled(true);
    try {
        this->app.run();
        ADD_FAILURE() << "run returned without the exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "from a timer");
    }
}

TYPED_TEST(ApplicationContract, TheHiddenMainFormIsZeroSizedOwnedFramelessAndNeverShown) {
    this->app.createHiddenMainForm();
    const WindowHandle form = this->backend.ownedBy(this->app.handle());
    ASSERT_NE(form, kNoWindow);
    const Rect bounds = this->platform.windows().windowRect(form);
    EXPECT_EQ(bounds.width(), 0);
    EXPECT_EQ(bounds.height(), 0);
    EXPECT_FALSE(this->backend.isVisible(form));
    constexpr std::uint32_t kCaptionOrFrame = 0x00C00000 | 0x00040000;
    EXPECT_EQ(this->platform.windows().style(form) & kCaptionOrFrame, 0u);
}

TYPED_TEST(ApplicationContract, ItsOwnWindowIsHiddenAndTakesTheStylesItIsGiven) {
    const WindowHandle window = this->app.handle();
    ASSERT_TRUE(this->platform.windows().isWindow(window));
    EXPECT_FALSE(this->backend.isVisible(window));
    this->platform.windows().setExStyle(window, style::kExToolWindow);
    EXPECT_EQ(this->platform.windows().exStyle(window), style::kExToolWindow);
}

}  // namespace
}  // namespace guide::platform::contract
