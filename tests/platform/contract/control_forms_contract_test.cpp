// A window of plain controls: made hidden and centred, its controls where they were put with the
// texts they were given, a memo that takes lines, an edit whose whole text can be selected, and
// every control laid out again by its anchors when the window is sized.
#include "platform/contract/backends.h"

namespace guide::platform::contract {
namespace {

ControlParams control(ControlKind kind, const std::string& text, std::int32_t left,
                      std::int32_t top, std::int32_t width, std::int32_t height,
                      std::uint32_t anchors) {
    ControlParams params;
    params.kind = kind;
    params.text = text;
    params.left = left;
    params.top = top;
    params.width = width;
    params.height = height;
    params.anchors = anchors;
    return params;
}

Rect sized(Rect r, std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh) {
    return Rect{r.left + dx, r.top + dy, r.right + dx + dw, r.bottom + dy + dh};
}

template <class Backend>
class ControlFormsContract : public ContractTest<Backend> {
  protected:
    void SetUp() override {
        ContractTest<Backend>::SetUp();
        ControlFormParams params;
        params.caption = "Contract window";
        params.width = 500;
        params.height = 450;
        params.font = FontSpec{"DejaVu Sans", 9};
        form = this->platform.controlForms().createControlForm(params, nullptr);
        label = form->addControl(
            control(ControlKind::Label, "Label:", 10, 10, 60, 25, anchor::kLeftTop));
        edit = form->addControl(control(ControlKind::Edit, "edit text", 84, 8, 391, 20,
                                        anchor::kLeftTop | anchor::kRight));
        memo = form->addControl(control(ControlKind::Memo, "log", 10, 93, 400, 200, anchor::kAll));
        button = form->addControl(control(ControlKind::Button, "Press", 10, 330, 80, 25,
                                          anchor::kLeft | anchor::kBottom));
    }

    std::unique_ptr<IControlForm> form;
    ControlId label = 0, edit = 0, memo = 0, button = 0;
};
TYPED_TEST_SUITE(ControlFormsContract, ContractBackends, BackendName);

TYPED_TEST(ControlFormsContract, IsMadeHiddenAndCentredWithItsControlsInPlace) {
    IControlForm& form = *this->form;
    EXPECT_FALSE(this->backend.isVisible(form.handle()));
    EXPECT_EQ(this->backend.caption(form.handle()), "Contract window");
    const Point screen = this->platform.windows().screenSize();
    const Rect bounds = this->platform.windows().windowRect(form.handle());
    EXPECT_EQ(bounds, (Rect{(screen.x - 500) / 2, (screen.y - 450) / 2, (screen.x - 500) / 2 + 500,
                            (screen.y - 450) / 2 + 450}));
    EXPECT_EQ(this->backend.controlBounds(form, this->label), (Rect{10, 10, 70, 35}));
    EXPECT_EQ(this->backend.controlBounds(form, this->edit), (Rect{84, 8, 475, 28}));
    EXPECT_EQ(this->backend.controlBounds(form, this->button), (Rect{10, 330, 90, 355}));
    EXPECT_EQ(form.text(this->label), "Label:");
    EXPECT_EQ(form.text(this->button), "Press");
    EXPECT_NE(this->backend.controlWindow(form, this->edit), kNoWindow);
    EXPECT_NE(this->backend.controlWindow(form, this->edit),
              this->backend.controlWindow(form, this->memo));
    EXPECT_EQ(this->backend.controlWindow(form, 99), kNoWindow);
    form.show();
    EXPECT_TRUE(this->backend.isVisible(form.handle()));
}

TYPED_TEST(ControlFormsContract, AMemoTakesLinesAndAnEditHandsOutItsSelection) {
    IControlForm& form = *this->form;
    form.appendLine(this->memo, "first");
    form.appendLine(this->memo, "second");
    EXPECT_EQ(form.text(this->memo), "log\r\nfirst\r\nsecond");
    form.setText(this->memo, "");
    EXPECT_EQ(form.text(this->memo), "");
    form.appendLine(this->memo, "alone");
    EXPECT_EQ(form.text(this->memo), "alone");

    form.setText(this->edit, "FindPath=\"Form1,Button1\" ");
    EXPECT_EQ(form.selectedText(this->edit), "");
    form.selectAll(this->edit);
    EXPECT_EQ(form.selectedText(this->edit), "FindPath=\"Form1,Button1\" ");
}

TYPED_TEST(ControlFormsContract, ControlsFollowTheirAnchorsWhenTheWindowIsSized) {
    IControlForm& form = *this->form;
    const Rect before[] = {this->backend.controlBounds(form, this->label),
                           this->backend.controlBounds(form, this->edit),
                           this->backend.controlBounds(form, this->memo),
                           this->backend.controlBounds(form, this->button)};
    this->backend.resize(form, 600, 500);
    EXPECT_EQ(this->backend.controlBounds(form, this->label), before[0]);
    EXPECT_EQ(this->backend.controlBounds(form, this->edit), sized(before[1], 0, 0, 100, 0));
    EXPECT_EQ(this->backend.controlBounds(form, this->memo), sized(before[2], 0, 0, 100, 50));
    EXPECT_EQ(this->backend.controlBounds(form, this->button), sized(before[3], 0, 50, 0, 0));
    this->backend.resize(form, 500, 450);
    EXPECT_EQ(this->backend.controlBounds(form, this->memo), before[2]);
}

struct DpiEvents final : IControlFormEvents {
    void onDpiChanged(std::int32_t dpi) override { dpis.push_back(dpi); }
    std::vector<std::int32_t> dpis;
};

// The system tells the window it came onto a monitor of 150 %: it takes the bounds suggested and
// its font at that scale, its controls keep their anchored places until their owner places them
// again at the new scale, and from there they follow their anchors.
TYPED_TEST(ControlFormsContract,
           OnAMonitorOfAnotherScaleItTakesTheSuggestedBoundsAndIsPlacedAgain) {
    IControlForm& form = *this->form;
    DpiEvents events;
    form.setEvents(&events);
    EXPECT_EQ(this->backend.fontPixels(form, this->label), 12);
    const Rect label = this->backend.controlBounds(form, this->label);
    const Rect suggested{200, 100, 950, 775};
    this->backend.tellDpiChanged(form, 144, suggested);
    EXPECT_EQ(events.dpis, std::vector<std::int32_t>{144});
    EXPECT_EQ(this->platform.windows().windowRect(form.handle()), suggested);
    EXPECT_EQ(this->backend.controlBounds(form, this->label), label);
    EXPECT_EQ(this->backend.fontPixels(form, this->label), 18);

    form.placeControl(this->label, Box{15, 15, 90, 38});
    EXPECT_EQ(this->backend.controlBounds(form, this->label), (Rect{15, 15, 105, 53}));
    form.placeControl(this->memo, Box{15, 140, 600, 300});
    const Rect memo = this->backend.controlBounds(form, this->memo);
    this->backend.resize(form, 850, 725);
    EXPECT_EQ(this->backend.controlBounds(form, this->memo), sized(memo, 0, 0, 100, 50));
    form.setEvents(nullptr);
}

}  // namespace
}  // namespace guide::platform::contract
