// The forms this program creates: hidden when made, told of every position change before it
// happens (and able to change it), of showing and hiding once each, and of nothing once gone.
#include <algorithm>
#include <vector>

#include "platform/contract/backends.h"
#include "support/form_recorder.h"

namespace guide::platform::contract {
namespace {

template <class Backend>
class FormsContract : public ContractTest<Backend> {
  protected:
    std::unique_ptr<IForm> make(const FormParams& params = {}) {
        return this->platform.forms().createForm(params, &events, nullptr);
    }
    guide::test::FormRecorder events;
};
TYPED_TEST_SUITE(FormsContract, ContractBackends, BackendName);

TYPED_TEST(FormsContract, AreCreatedHiddenWithTheStylesAsked) {
    FormParams params;
    params.exStyle = style::kExToolWindow | style::kExNoActivate;
    params.owner = this->app.handle();
    auto form = this->make(params);
    IWindows& windows = this->platform.windows();
    ASSERT_TRUE(windows.isWindow(form->handle()));
    EXPECT_FALSE(form->showing());
    EXPECT_FALSE(this->backend.isVisible(form->handle()));
    EXPECT_EQ(windows.style(form->handle()) & ~style::kClipSiblings, style::kPopup);
    EXPECT_EQ(windows.exStyle(form->handle()), style::kExToolWindow | style::kExNoActivate);
    EXPECT_EQ(windows.owner(form->handle()), this->app.handle());
}

TYPED_TEST(FormsContract, WindowPosChangingEditsTakeEffect) {
    auto form = this->make();
    this->events.shiftX = 10;
    this->events.forcedHeight = 77;
    form->setBounds(100, 120, 50, 60);
    EXPECT_EQ(this->platform.windows().windowRect(form->handle()), (Rect{110, 120, 160, 197}));
    ASSERT_FALSE(this->events.positions.empty());
    const WindowPos& seen = this->events.positions.back();
    EXPECT_EQ(seen.window, form->handle());
    EXPECT_EQ(seen.x, 100);
    EXPECT_EQ(seen.y, 120);
    EXPECT_EQ(seen.cx, 50);
    EXPECT_EQ(seen.cy, 60);
    EXPECT_EQ(seen.flags & (swp::kNoZOrder | swp::kNoActivate), swp::kNoZOrder | swp::kNoActivate);
    // The positions message never goes through onMessage.
    EXPECT_EQ(std::count(this->events.messages.begin(), this->events.messages.end(),
                         msg::kWindowPosChanging),
              0);
}

TYPED_TEST(FormsContract, ShowAndHideTellTheEventsOnce) {
    FormParams params;
    params.exStyle = style::kExToolWindow | style::kExNoActivate;
    auto form = this->make(params);
    form->setBounds(300, 300, 40, 40);
    form->show();
    form->show();
    EXPECT_TRUE(form->showing());
    EXPECT_TRUE(this->backend.isVisible(form->handle()));
    EXPECT_EQ(this->events.shown, 1);
    // A form that must not be activated is shown without taking the foreground.
    EXPECT_NE(this->backend.foregroundWindow(), form->handle());
    EXPECT_NE(this->platform.windows().activeWindow(), form->handle());
    form->hide();
    form->hide();
    EXPECT_FALSE(form->showing());
    EXPECT_FALSE(this->backend.isVisible(form->handle()));
}

TYPED_TEST(FormsContract, DestroyingTheFormTellsTheEventsNothingMore) {
    auto form = this->make();
    const WindowHandle window = form->handle();
    const std::size_t before = this->events.messages.size();
    form.reset();
    EXPECT_FALSE(this->platform.windows().isWindow(window));
    EXPECT_EQ(this->events.messages.size(), before);
}

}  // namespace
}  // namespace guide::platform::contract
