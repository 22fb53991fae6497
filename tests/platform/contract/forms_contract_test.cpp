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

// Hidden even when the style asks for WS_VISIBLE, with the extended style, the class style and
// the owner asked.
TYPED_TEST(FormsContract, AreCreatedHiddenWithTheStylesAsked) {
    struct Case {
        FormParams params;
        std::uint32_t exStyle;
    };
    const WindowHandle owner = this->app.handle();
    const Case cases[] = {
        {FormParams{}, style::kExToolWindow},
        {FormParams{style::kPopup | style::kVisible, style::kExToolWindow | style::kExNoActivate,
                    style::kClassSaveBits, owner},
         style::kExToolWindow | style::kExNoActivate},
        {FormParams{style::kPopup, 0, 0, kNoWindow}, 0},
    };
    IWindows& windows = this->platform.windows();
    for (const Case& c : cases) {
        auto form = this->make(c.params);
        const WindowHandle window = form->handle();
        ASSERT_TRUE(windows.isWindow(window));
        EXPECT_FALSE(form->showing());
        EXPECT_FALSE(this->backend.isVisible(window));
        EXPECT_EQ(windows.style(window) & ~style::kClipSiblings, style::kPopup);
        EXPECT_EQ(windows.exStyle(window), c.exStyle);
        EXPECT_EQ(this->backend.classStyle(window) & style::kClassSaveBits,
                  c.params.classStyle & style::kClassSaveBits);
        EXPECT_EQ(windows.owner(window), c.params.owner);
    }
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
    EXPECT_EQ(this->platform.windows().style(form->handle()) & style::kVisible, style::kVisible);
    form->hide();
    form->hide();
    EXPECT_FALSE(form->showing());
    EXPECT_EQ(this->platform.windows().style(form->handle()) & style::kVisible, 0u);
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
