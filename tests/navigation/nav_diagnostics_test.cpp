// The diagnostics on the simulated desktop: the name path of the window under the mouse, the
// shortcut texts and the hotkey taken for them, the diagnostics window's texts and geometry, F5,
// its four buttons, and the hotkey's life with a guide on a host form and with the object.
#include <algorithm>
#include <functional>

#include "nav_fixture.h"
#include "navigation/guide/control_tree.h"
#include "navigation/guide/guide_elements.h"
#include "navigation/guide/guide_file_names.h"

namespace guide::navigation::testing {
namespace {

using platform::modifier::kControl;
using platform::modifier::kShift;
// Virtual key codes of the function keys run on from F1 at 0x70, so F12 is 0x70 + 11 = 0x7B.
constexpr std::uint32_t kF12 = 0x7B;
constexpr std::uint32_t kF11 = 0x7A;

// Puts a visible Form1 with Panel1 and Button1 nested in it on the simulated screen and collects
// the log lines. The diagnostics window itself is not built here; a test gets it through
// showDiagnostics, a lookup or the hotkey.
class DiagnosticsTest : public NavigationTest {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        form1.setVisible(true);
        // The sink is attached once the base fixture is set up, so messages from the object's
        // construction are not in the collected lines.
        nav->setLogSink([this](const std::string& text) { logged.push_back(text); });
    }

    // The middle is computed in the control's own client coordinates and then mapped to the
    // screen: Button1 is 80 by 30, so its local centre is (40, 15).
    platform::Point centreOf(const platform::IHostControl& control) {
        return control.clientToScreen(platform::Point{control.width() / 2, control.height() / 2});
    }
    // Requires that the diagnostics window has been built, because diagnostics() is null until
    // then. The simulated form is looked up by handle to reach state the production interface does
    // not offer.
    platform::sim::SimControlForm& diagnosticsForm() {
        return *sim.simControlForms().form(nav->diagnostics()->form().handle());
    }
    // Row 0 holds the names, row 1 the class names and row 2 the FindPath attribute.
    std::string field(int row) {
        return nav->diagnostics()->fieldText(static_cast<TDiagnosticsField>(row));
    }
    // Presses a button of the window with the mouse, at its centre.
    void press(TDiagnosticsButton button) {
        platform::sim::SimControlForm& form = diagnosticsForm();
        const platform::ControlId id = nav->diagnostics()->button(button);
        ASSERT_NE(id, 0) << static_cast<int>(button);
        // Control bounds are relative to the form, mouse positions to the screen. With the form at
        // (710, 315) and a button at 307..404 by 380..405, the halves are 355 and 392, so the
        // click lands at (1065, 707). The form has to be showing to receive it.
        const platform::Rect r = form.controlBounds(id);
        const platform::Point at{form.bounds().left + (r.left + r.right) / 2,
                                 form.bounds().top + (r.top + r.bottom) / 2};
        sim.mouseDown(at);
        sim.mouseUp(at);
    }
    // Builds the message as Windows does, with the modifiers in the low word and the key in the
    // high word: Shift+Ctrl+F8 becomes 0x00770006. It bypasses registration, so a test can send
    // combinations that were never registered.
    std::intptr_t sendHotKey(std::uint32_t modifiers, std::uint32_t key) {
        return sim.sendMessage(nav->window().handle(), platform::msg::kHotKey, 1,
                               static_cast<std::intptr_t>(modifiers | (key << 16)));
    }

    // Members are initialised in order of declaration, and each of these three is made from the
    // one before it. Reordering them would use a reference that is not yet bound.
    platform::sim::SimHostForm& form1 =
        sim.simScreen().addForm("Form1", "TForm1", 100, 100, 400, 300);
    platform::sim::SimHostControl& panel1 = form1.addControl("Panel1", "TPanel", 10, 10, 300, 200);
    platform::sim::SimHostControl& button1 =
        panel1.addControl("Button1", "TButton", 20, 20, 80, 30);
    std::vector<std::string> logged;
};

TEST_F(DiagnosticsTest, ThePathAtTheCursorNamesTheChainAndBothEndsOfIt) {
    auto& form2 = sim.simScreen().addForm("Form2", "TForm2", 900, 100, 300, 300);
    form2.setVisible(true);
    auto& edit2 = form2.addControl("Edit2", "TEdit", 5, 5, 100, 20);
    struct Case {
        const char* where;
        platform::Point at;
        TPathAtCursor path;
    };
    // Each path lists class names, then FindPath, then names. FindPath keeps just the form and the
    // innermost control, so Panel1 drops out over Button1. Over the form's bare area the names
    // hold Form1 but the class names stay empty. The points are chosen to miss nested controls:
    // (250, 150) lies beyond Button1, which ends at (100, 50) in the panel, and (380, 280) beyond
    // Panel1, which ends at (310, 210).
    const Case cases[] = {
        {"Button1 in Panel1",
         centreOf(button1),
         {"TForm1, TPanel, TButton", "Form1,Button1", "Form1, Panel1, Button1"}},
        {"Panel1",
         panel1.clientToScreen({250, 150}),
         {"TForm1, TPanel", "Form1,Panel1", "Form1, Panel1"}},
        {"Form1's own client area", form1.clientToScreen({380, 280}), {"", "Form1", "Form1"}},
        {"another form", centreOf(edit2), {"TForm2, TEdit", "Form2,Edit2", "Form2, Edit2"}},
        {"no window of the application", {1800, 1000}, {}},
    };
    for (const Case& c : cases) {
        sim.moveCursor(c.at);
        TPathAtCursor path;
        // The marker text reveals whether the call writes its menu argument; it has to come back
        // unchanged in every case, including the one that finds nothing.
        std::string menuPath = "untouched";
        nav->getPathAtCursor(path.ClassNames, path.FindPath, menuPath, path.Names);
        EXPECT_EQ(path, c.path) << c.where;
        EXPECT_EQ(menuPath, "untouched") << c.where;
    }
}

TEST_F(DiagnosticsTest, AWindowOfNoFormGivesAnEmptyPath) {
    // The overlay is a real window but belongs to no form, so it gives the same empty path as no
    // window at all.
    EXPECT_EQ(pathOfWindow(sim.screen(), nav->window().handle()), TPathAtCursor{});
    EXPECT_EQ(pathOfWindow(sim.screen(), platform::kNoWindow), TPathAtCursor{});
}

TEST(ShortCutText, ConvertsModifiersAndTheKeyAsTheFormLibraryDoes) {
    struct Case {
        const char* text;
        TShortCut shortCut;
    };
    // Case and the order of modifiers do not matter. Function keys run from F1 to F24, which is
    // 0x70 + 23 = 0x87. Text that cannot be read in full gives an empty shortcut and not a partial
    // one: Ctrl+Foo loses its Ctrl too.
    const Case cases[] = {
        {"Shift+Ctrl+F12", {kShift | kControl, 0x7B}},
        {"Shift+Ctrl+F11", {kShift | kControl, 0x7A}},
        {"Shift+Ctrl+F10", {kShift | kControl, 0x79}},
        {"Shift+Ctrl+F9", {kShift | kControl, 0x78}},
        {"Shift+Ctrl+F8", {kShift | kControl, 0x77}},
        {"ctrl+SHIFT+f12", {kShift | kControl, 0x7B}},
        {"Alt+A", {platform::modifier::kAlt, 'A'}},
        {"Ctrl+7", {kControl, '7'}},
        {"F1", {0, 0x70}},
        {"F24", {0, 0x87}},
        {"", {}},
        {"Shift+Ctrl+", {}},
        {"F25", {}},
        {"F0", {}},
        {"Ctrl+Foo", {}},
        {"Meta+F12", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textToShortCut(c.text), c.shortCut) << c.text;
    }
    // Round trip through the packed form a hotkey message carries: Shift+Ctrl+F12 gives 6 | 0x7B
    // << 16 = 0x007B0006, which must lead back to the very text it was read from.
    for (const char* text : kDiagnosticsShortCuts) {
        const TShortCut shortCut = textToShortCut(text);
        EXPECT_EQ(diagnosticsShortCutOf(shortCut.Modifiers | (shortCut.Key << 16)), text);
    }
    // Ctrl+F12 is a valid shortcut but not one of the diagnostics ones, so it maps to empty text.
    EXPECT_EQ(diagnosticsShortCutOf(kControl | (0x7B << 16)), "");
}

TEST_F(DiagnosticsTest, RegisteringTakesTheAtomAndTheCombinationOnTheNavigationWindow) {
    auto& hotKeys = sim.simHotKeys();
    // Unreadable text fails before an atom is taken, so the identifier stays 0 and there is
    // nothing to give back.
    EXPECT_FALSE(nav->registerHotKey("Ctrl+Foo"));
    EXPECT_EQ(nav->hotKeyID(), 0);
    EXPECT_EQ(hotKeys.atomReferences(kHotKeyAtomName), 0);

    ASSERT_TRUE(nav->registerHotKey("Shift+Ctrl+F12"));
    // The identifier is the global atom less 0xC000. String atoms start at 0xC000, while an
    // application's hotkey identifiers must lie below it, so the offset is added back here to
    // recover the atom.
    const std::uint16_t atom = static_cast<std::uint16_t>(nav->hotKeyID() + 0xC000);
    EXPECT_EQ(sim.calls().named("hotKeys.addGlobalAtom").back().text, "RegMy_TOOL_HOTKEY");
    // Modifier value 6 is Shift (4) plus Ctrl (2).
    EXPECT_EQ(
        hotKeys.registered(),
        (std::vector<platform::sim::SimHotKey>{{nav->window().handle(), atom - 0xC000, 6, kF12}}));
    EXPECT_EQ(hotKeys.atomReferences(kHotKeyAtomName), 1);

    // Registering again gives the old one up first.
    ASSERT_TRUE(nav->registerHotKey("Shift+Ctrl+F11"));
    EXPECT_EQ(hotKeys.registered().size(), 1u);
    EXPECT_EQ(hotKeys.registered().front().key, kF11);
    // The atom is reference counted. A second registration that forgot to release the first would
    // leave 2 here, and one unregister could not bring it back to 0.
    EXPECT_EQ(hotKeys.atomReferences(kHotKeyAtomName), 1);

    nav->unregisterHotKey();
    EXPECT_EQ(nav->hotKeyID(), 0);
    EXPECT_TRUE(hotKeys.registered().empty());
    EXPECT_EQ(hotKeys.atomReferences(kHotKeyAtomName), 0);
}

TEST_F(DiagnosticsTest, TheHotkeyOverButton1OpensTheWindowWithItsPath) {
    nav->showDiagnostics();
    // showDiagnostics is used to build the window and register the hotkey. Hiding the form makes
    // sure that its showing later is the work of the hotkey.
    diagnosticsForm().hide();
    sim.moveCursor(centreOf(button1));
    ASSERT_TRUE(sim.simHotKeys().press(kShift | kControl, kF12));
    // Windows posts hotkey messages to the queue, so the queue has to be run before anything can
    // be seen.
    sim.application().processMessages();
    ASSERT_TRUE(diagnosticsForm().showing());
    EXPECT_EQ(field(0), "Form1, Panel1, Button1");
    EXPECT_EQ(field(1), "TForm1, TPanel, TButton");
    // The closing quote is followed by a space, which is part of the text and is copied with it.
    EXPECT_EQ(field(2), "FindPath=\"Form1,Button1\" ");
}

TEST_F(DiagnosticsTest, OnlyTheFiveShortcutsAreAnsweredAndWithOne) {
    // An unknown combination is answered with 0 and does not even build the window, whereas a
    // known one is answered with 1 and both builds and shows it. Nothing has been registered at
    // this point, so the decision rests on the message's own modifiers and key.
    EXPECT_EQ(sendHotKey(kControl, kF12), 0);
    EXPECT_EQ(nav->diagnostics(), nullptr);
    EXPECT_EQ(sendHotKey(kShift | kControl, 0x77), 1);  // Shift+Ctrl+F8
    ASSERT_NE(nav->diagnostics(), nullptr);
    EXPECT_TRUE(diagnosticsForm().showing());
}

TEST_F(DiagnosticsTest, TheWindowIsBuiltOnceWithItsTextsAndGeometry) {
    nav->showDiagnostics();
    platform::sim::SimControlForm& form = diagnosticsForm();
    EXPECT_FALSE(form.showing()) << "showDiagnostics builds it; the lookup shows it";
    EXPECT_EQ(form.caption(), internalText("控件名称查找结果"));
    // The window is 500 by 450 and centred on a 1920 by 1080 screen: (1920 - 500) / 2 = 710 and
    // (1080 - 450) / 2 = 315.
    EXPECT_EQ(form.bounds(), (platform::Rect{710, 315, 1210, 765}));
    EXPECT_EQ(form.params().font, (platform::FontSpec{internalText("宋体"), 9}));
    EXPECT_EQ(form.params().fontColor, 0u);

    using K = platform::ControlKind;
    namespace a = platform::anchor;
    struct Expected {
        K kind;
        std::string text;
        platform::Rect bounds;
        std::uint32_t anchors;
        std::string hint;
    };
    // Widths in the form's font, by the sim's rule: a character of two or more bytes 12 pixels,
    // a one-byte character 6 (so "名称层次:" is 54 pixels when the code page holds it).
    const platform::FontSpec font = form.params().font;
    const auto width = [&](const std::string& text) {
        return sim.textMetrics().textWidth(font, text);
    };
    const std::string labels[] = {internalText("名称层次:"), internalText("控件类名:"),
                                  "FindPath:"};
    // For a label text of 54 pixels the label ends at 10 + 54 + 10 = 74 and the edits start at 84.
    // The first label's width serves all three rows, so the edits line up.
    const std::int32_t labelRight = 10 + width(labels[0]) + 10;
    const std::int32_t editLeft = labelRight + 10;
    std::vector<std::string> captions = {internalText("重新加载向导"), internalText("删除浏览记录"),
                                         internalText("清空日志"), internalText("复制FindPath")};
    std::vector<platform::Rect> buttons;
    // Each button is its caption plus 25 pixels wide with a gap of 10 to the next. With 72, 72, 48
    // and 72 pixel captions they start at 10, 117, 224 and 307.
    for (std::int32_t left = 10; const std::string& caption : captions) {
        buttons.push_back(platform::Rect{left, 380, left + width(caption) + 25, 405});
        left = buttons.back().right + 10;
    }
    // The rows stand in creation order, since the loop below matches them to controls by index.
    // Each edit carries its label's text as hint. The memo already has two lines, its heading and
    // the report of the hotkey registered while the window was built.
    const Expected expected[] = {
        {K::Label, labels[0], {10, 10, labelRight, 35}, a::kLeftTop, ""},
        {K::Edit,
         internalText("鼠标定位控件后按Ctrl+Shift+F12 可取控件名称！ "),
         {editLeft, 8, 475, 28},
         a::kLeftTop | a::kRight,
         labels[0]},
        {K::Label, labels[1], {10, 40, labelRight, 65}, a::kLeftTop, ""},
        {K::Edit, "", {editLeft, 38, 475, 58}, a::kLeftTop | a::kRight, labels[1]},
        {K::Label, labels[2], {10, 70, labelRight, 95}, a::kLeftTop, ""},
        {K::Edit, "", {editLeft, 68, 475, 88}, a::kLeftTop | a::kRight, labels[2]},
        {K::Memo,
         internalText("日志信息显示区") + "\r\n" + internalText("注册热键Shift+Ctrl+F12成功！"),
         {10, 93, 465, 375},
         a::kAll,
         ""},
        {K::Button, captions[0], buttons[0], a::kLeft | a::kBottom, ""},
        {K::Button, captions[1], buttons[1], a::kLeft | a::kBottom, ""},
        {K::Button, captions[2], buttons[2], a::kLeft | a::kBottom, ""},
        {K::Button, captions[3], buttons[3], a::kLeft | a::kBottom, ""},
    };
    // The fixed numbers hold only where the label measures 4 * 12 + 6 = 54 pixels. In another code
    // page the computed rectangles still apply, but this literal check would not.
    if (width(labels[0]) == 54) {
        EXPECT_EQ(buttons[3], (platform::Rect{307, 380, 404, 405}));
    }
    // The count is asserted because the loop indexes both sequences together.
    ASSERT_EQ(form.controls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Control identifiers start at 1, so the control at index i has identifier i + 1.
        const auto id = static_cast<platform::ControlId>(i + 1);
        const platform::sim::SimControl& made = form.controls()[i];
        EXPECT_EQ(made.params.kind, expected[i].kind) << i;
        EXPECT_EQ(form.text(id), expected[i].text) << i;
        EXPECT_EQ(form.controlBounds(id), expected[i].bounds) << i;
        EXPECT_EQ(made.params.anchors, expected[i].anchors) << i;
        EXPECT_EQ(made.params.hint, expected[i].hint) << i;
        EXPECT_EQ(made.params.rightAligned, expected[i].kind == K::Label) << i;
    }
    // Index 6 is the memo, and 0x00200000 is the WS_VSCROLL window style.
    EXPECT_EQ(sim.window(form.controls()[6].window)->style & 0x00200000u, 0x00200000u)
        << "the memo scrolls vertically";

    const platform::WindowHandle handle = form.handle();
    // Two lookups after the window exists must reuse it: the handle stays the same and a single
    // create call is on record.
    nav->lookupAtCursor();
    nav->lookupAtCursor();
    EXPECT_EQ(nav->diagnostics()->form().handle(), handle);
    EXPECT_EQ(sim.calls().count("controlForms.createControlForm"), 1u);
}

TEST_F(DiagnosticsTest, TheLayoutFollowsTheFontsTextWidths) {
    // A label text of 70 makes the labels 80 wide, so the edits start at 10 + 80 + 10 = 100 and
    // reach to 475. The buttons follow from the four captions: 100 + 25 = 125 wide at 10, then 115
    // at 145, 75 at 270 and 105 at 355. A Box holds left, top, width and height, unlike the edges
    // of a Rect above.
    const TDiagnosticsLayout layout = layOutDiagnostics(70, {100, 90, 50, 80});
    EXPECT_EQ(layout.Labels[2], (platform::Box{10, 70, 80, 25}));
    EXPECT_EQ(layout.Edits[0], (platform::Box{100, 8, 375, 20}));
    EXPECT_EQ(layout.Memo, (platform::Box{10, 93, 455, 282}));
    EXPECT_EQ(layout.Buttons[0], (platform::Box{10, 380, 125, 25}));
    EXPECT_EQ(layout.Buttons[1], (platform::Box{145, 380, 115, 25}));
    EXPECT_EQ(layout.Buttons[3], (platform::Box{355, 380, 105, 25}));
}

// At 150 % and 200 % every box of the layout at 100 % grows by the display's scale, as the
// controls' font does, so the captions still fit their buttons.
TEST_F(DiagnosticsTest, TheLayoutScalesWithTheDisplay) {
    struct Case {
        std::int32_t dpi;
        platform::Box label, edit, memo, button;
    };
    // The boxes of the layout at 96 DPI above, scaled and rounded as MulDiv rounds.
    const Case cases[] = {
        {96, {10, 70, 80, 25}, {100, 8, 375, 20}, {10, 93, 455, 282}, {355, 380, 105, 25}},
        {144, {15, 105, 120, 38}, {150, 12, 563, 30}, {15, 140, 683, 423}, {533, 570, 158, 38}},
        {192, {20, 140, 160, 50}, {200, 16, 750, 40}, {20, 186, 910, 564}, {710, 760, 210, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // The text widths passed in stay those at 96 DPI for every case and the function applies
        // the scale itself; widths already measured at the larger font would be scaled twice.
        const TDiagnosticsLayout layout = layOutDiagnostics(70, {100, 90, 50, 80}, c.dpi);
        EXPECT_EQ(layout.Labels[2], c.label);
        EXPECT_EQ(layout.Edits[0], c.edit);
        EXPECT_EQ(layout.Memo, c.memo);
        EXPECT_EQ(layout.Buttons[3], c.button);
    }
}

TEST_F(DiagnosticsTest, TheWindowIsAsLargeAsTheDisplaysScaleAsks) {
    // The scale has to be set before the window is built. At 144 DPI 500 by 450 becomes 750 by
    // 675.
    sim.desktop().dpi = 144;
    nav->showDiagnostics();
    const platform::Rect bounds = diagnosticsForm().bounds();
    EXPECT_EQ(bounds.width(), 750);
    EXPECT_EQ(bounds.height(), 675);
    EXPECT_EQ(diagnosticsForm().params().font.dpi, 144);
}

// The window opens in the middle of the primary monitor at its scale; dragged onto a second one
// of 150 % it is told so, takes the bounds Windows suggests and is laid out as a window opened at
// that scale, and dragged back onto the primary one as it was, pixel for pixel.
TEST_F(DiagnosticsTest, OnAMonitorOfAnotherScaleTheWindowIsLaidOutAtIt) {
    // The second monitor begins at the primary one's right edge, x = 1920, so a window can
    // straddle the two.
    sim.desktop().otherMonitors = {
        platform::sim::SimMonitor{platform::Rect{1920, 0, 3840, 1080}, 144}};
    nav->showDiagnostics();
    platform::sim::SimControlForm& form = diagnosticsForm();
    EXPECT_EQ(form.params().font.dpi, 96);
    const std::size_t count = form.controls().size();
    // Collects the bounds of every control by identifier, using the first window's count for both
    // windows so that the lists can be compared element by element.
    auto placesOf = [count](const platform::sim::SimControlForm& shown) {
        std::vector<platform::Rect> places;
        for (std::size_t id = 1; id <= count; ++id) {
            places.push_back(shown.controlBounds(static_cast<platform::ControlId>(id)));
        }
        return places;
    };
    const std::vector<platform::Rect> at96 = placesOf(form);
    platform::IControlFormEvents none;
    // A second window built directly at 144 DPI is the reference: moving the first one there must
    // give the same layout as opening it there.
    const TDiagnosticsWindow openedAt144(sim.controlForms(), sim.textMetrics(), none, 144);
    const std::vector<platform::Rect> at144 =
        placesOf(*sim.simControlForms().form(openedAt144.form().handle()));
    // If both scales gave the same places, the comparisons after the moves would prove nothing.
    ASSERT_NE(at144, at96);

    // The requested 500 by 450 lies wholly on the second monitor, so the change of scale enlarges
    // it to 750 by 675 with its corner kept: 2200 + 750 = 2950 and 100 + 675 = 775.
    form.setBounds(2200, 100, 500, 450);
    EXPECT_EQ(form.bounds(), (platform::Rect{2200, 100, 2950, 775}));
    EXPECT_EQ(form.params().font.dpi, 144);
    EXPECT_EQ(placesOf(form), at144);

    form.setBounds(1500, 300, 750, 675);  // 420 of its 750 pixels on the primary monitor
    // The larger share decides the monitor, so the window shrinks back to 500 by 450 at the same
    // corner. Exact equality with the first places shows that rounding does not build up over a
    // round trip.
    EXPECT_EQ(form.bounds(), (platform::Rect{1500, 300, 2000, 750}));
    EXPECT_EQ(form.params().font.dpi, 96);
    EXPECT_EQ(placesOf(form), at96);
}

TEST_F(DiagnosticsTest, ResizingTheWindowLaysItOutByItsAnchors) {
    nav->showDiagnostics();
    platform::sim::SimControlForm& form = diagnosticsForm();
    const platform::Rect r = form.bounds();
    // The identifiers stand for one control of each anchoring: 1 a label, 2 an edit, 7 the memo
    // and 11 the last button.
    const platform::Rect before[] = {form.controlBounds(1), form.controlBounds(2),
                                     form.controlBounds(7), form.controlBounds(11)};
    // The window grows by 200 across and 100 down. The edit's right edge follows from 475 to 675,
    // the memo stretches both ways to 665 and 475, and the button moves down from 380 to 480
    // without widening. The label, anchored left and top, stays put.
    form.setBounds(r.left, r.top, 700, 550);
    EXPECT_EQ(form.controlBounds(1), before[0]);
    EXPECT_EQ(form.controlBounds(2), (platform::Rect{before[1].left, 8, 675, 28}));
    EXPECT_EQ(form.controlBounds(7), (platform::Rect{10, 93, 665, 475}));
    EXPECT_EQ(form.controlBounds(11), (platform::Rect{before[3].left, 480, before[3].right, 505}));
}

TEST_F(DiagnosticsTest, ATakenShortcutFallsBackToTheNextAndTheMemoSaysSo) {
    // The combination must be taken before showDiagnostics, which is where registration is
    // attempted.
    sim.simHotKeys().takeByAnotherProgram(kShift | kControl, kF12);
    nav->showDiagnostics();
    ASSERT_EQ(sim.simHotKeys().registered().size(), 1u);
    EXPECT_EQ(sim.simHotKeys().registered().front().key, kF11);
    EXPECT_EQ(nav->hotKeyShortCut(), "Shift+Ctrl+F11");
    // The failed attempt leaves no line of its own; the memo names just the shortcut that was
    // obtained.
    EXPECT_EQ(nav->diagnostics()->logText(), internalText("日志信息显示区") + "\r\n" +
                                                 internalText("注册热键Shift+Ctrl+F11成功！"));
}

TEST_F(DiagnosticsTest, WithEveryShortcutTakenNothingIsRegisteredAndF5StillWorks) {
    for (const char* text : kDiagnosticsShortCuts) {
        const TShortCut shortCut = textToShortCut(text);
        sim.simHotKeys().takeByAnotherProgram(shortCut.Modifiers, shortCut.Key);
    }
    nav->lookupAtCursor();
    EXPECT_TRUE(sim.simHotKeys().registered().empty());
    // A nonzero identifier is therefore no proof that a hotkey is registered.
    EXPECT_NE(nav->hotKeyID(), 0) << "the last identifier tried stays";
    EXPECT_EQ(nav->diagnostics()->logText(), internalText("日志信息显示区"));

    sim.moveCursor(centreOf(button1));
    // F5 is an ordinary key press and not a hotkey, so it depends on the window having the focus.
    // That is why it still works when no shortcut could be had.
    EXPECT_EQ(sim.focusWindow(), nav->diagnostics()->form().handle());
    // Key 116 is F5, and it comes back unchanged although the window acted on it.
    EXPECT_EQ(sim.keyDown(116), 116);
    EXPECT_EQ(field(0), "Form1, Panel1, Button1");
    nav.reset();
    // The last attempt kept its atom although registration failed, and destruction has to release
    // that one as well.
    EXPECT_EQ(sim.simHotKeys().atomReferences(kHotKeyAtomName), 0);
}

TEST_F(DiagnosticsTest, F5RepeatsTheLookupWhereTheMouseIsThen) {
    sim.moveCursor(centreOf(button1));
    nav->lookupAtCursor();
    EXPECT_EQ(field(2), "FindPath=\"Form1,Button1\" ");
    // The move alone changes nothing: the fields keep Button1's path until F5 arrives, which the
    // ignored F4 in between confirms.
    sim.moveCursor(form1.clientToScreen({380, 280}));
    sim.keyDown(115);  // F4 does nothing
    EXPECT_EQ(field(2), "FindPath=\"Form1,Button1\" ");
    sim.keyDown(116);
    EXPECT_EQ(field(0), "Form1");
    EXPECT_EQ(field(1), "");
    EXPECT_EQ(field(2), "FindPath=\"Form1\" ");
    sim.moveCursor({1800, 1000});
    sim.keyDown(116);
    EXPECT_EQ(field(0), "");
    // With nothing under the mouse the attribute is still written, with an empty value, so results
    // of the earlier lookup do not linger.
    EXPECT_EQ(field(2), "FindPath=\"\" ");
}

TEST_F(DiagnosticsTest, EachLaterShowRegistersTheHotkeyAgainAndLogsIt) {
    nav->showDiagnostics();
    nav->showDiagnostics();
    const std::string line = internalText("注册热键Shift+Ctrl+F12成功！");
    // The heading is written once, when the window is built, and each show adds its own success
    // line.
    EXPECT_EQ(nav->diagnostics()->logText(),
              internalText("日志信息显示区") + "\r\n" + line + "\r\n" + line);
    // The second show gives up the first registration before taking a new one, which leaves one
    // hotkey and one atom reference however often the window is shown.
    EXPECT_EQ(sim.calls().count("hotKeys.unregisterHotKey"), 1u);
    EXPECT_EQ(sim.simHotKeys().registered().size(), 1u);
    EXPECT_EQ(sim.simHotKeys().atomReferences(kHotKeyAtomName), 1);
}

TEST_F(DiagnosticsTest, ClearingTheLogEmptiesTheMemo) {
    // A lookup is used here because it shows the window, which the mouse click needs;
    // showDiagnostics would only build it.
    nav->lookupAtCursor();
    press(TDiagnosticsButton::ClearLog);
    // The heading goes too, not just the lines logged after it.
    EXPECT_EQ(nav->diagnostics()->logText(), "");
}

TEST_F(DiagnosticsTest, CopyingPutsTheFindPathAttributeOnTheClipboard) {
    sim.moveCursor(centreOf(button1));
    nav->lookupAtCursor();
    press(TDiagnosticsButton::CopyFindPath);
    // The clipboard receives the third field as it stands, with attribute name, quotes and
    // trailing space, ready to paste into a guide file.
    EXPECT_EQ(sim.simClipboard().text(), "FindPath=\"Form1,Button1\" ");
}

// F6 in the window saves the host's windows where guide-check --controls reads them: beside the
// loaded guide, or below the program's folder without one; the window's log says where.
TEST_F(DiagnosticsTest, F6SavesTheHostsWindowsWithTheirNamesClassesAndBounds) {
    sim.moveCursor(centreOf(button1));
    nav->lookupAtCursor();
    // Key 117 is F6. No guide is loaded yet, so the file goes below the program's folder.
    sim.keyDown(117);
    const std::string file = "C:\\App\\Guide\\HostWindows.xml";
    const auto text = sim.files().readFile(file);
    ASSERT_TRUE(text.has_value());
    // The file is read back with the program's own reader, so the test checks that writer and
    // reader agree and does not depend on the exact XML.
    const std::vector<TControlNode> forms = readControlTree(*text);
    // A single root means that the overlay and the diagnostics window, though both exist, are not
    // saved as windows of the host.
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].Name, "Form1");
    EXPECT_EQ(forms[0].ClassName, "TForm1");
    EXPECT_EQ(std::pair(forms[0].X, forms[0].Y), std::pair(100, 100));
    ASSERT_EQ(forms[0].Children.size(), 1u);
    const TControlNode& panel = forms[0].Children[0];
    // Positions are saved in screen coordinates at every depth, so the expected ones are mapped
    // from the parent's client area and not taken from the control's own left and top.
    const platform::Point panelAt = form1.clientToScreen({10, 10});
    EXPECT_EQ(panel.Name, "Panel1");
    EXPECT_EQ(std::pair(panel.X, panel.Y), std::pair(panelAt.x, panelAt.y));
    EXPECT_EQ(std::pair(panel.Width, panel.Height), std::pair(300, 200));
    ASSERT_EQ(panel.Children.size(), 1u);
    const platform::Point buttonAt = panel1.clientToScreen({20, 20});
    EXPECT_EQ(panel.Children[0].Name, "Button1");
    EXPECT_EQ(panel.Children[0].ClassName, "TButton");
    EXPECT_EQ(std::pair(panel.Children[0].X, panel.Children[0].Y),
              std::pair(buttonAt.x, buttonAt.y));
    EXPECT_NE(nav->diagnostics()->logText().find(file), std::string::npos)
        << nav->diagnostics()->logText();

    ASSERT_TRUE(loadGuide("Diag"));
    // The same key now writes beside the guide file, because the folder is chosen at each press
    // and not once when the window is built.
    sim.keyDown(117);
    const std::string beside = folderOf(nav->guide().configFile()) + "HostWindows.xml";
    EXPECT_TRUE(sim.files().fileExists(beside)) << beside;
    // Only the end of the last line is compared, so the wording before the path is free to change.
    EXPECT_EQ(logged.back().substr(logged.back().size() - beside.size()), beside);
}

TEST_F(DiagnosticsTest, DeletingTheHistoryRemovesItsFileAndReportsIt) {
    ASSERT_TRUE(loadGuide("Diag"));
    const std::string history = nav->guide().historyFile();
    ASSERT_FALSE(history.empty());
    // The file is put there by hand, since loading a guide settles the history's path but the
    // deletion needs something to delete.
    sim.simFiles().addFile(history, "[Diag]\r\nS=1\r\n");
    nav->lookupAtCursor();
    press(TDiagnosticsButton::DeleteHistory);
    EXPECT_FALSE(sim.files().fileExists(history));
    EXPECT_EQ(logged.back(), internalText("已清除历史文件:") + history);
    // The second press finds the file gone. The failure is reported with the path in brackets and
    // is not passed over in silence.
    press(TDiagnosticsButton::DeleteHistory);
    EXPECT_EQ(logged.back(),
              internalText("当前历史文件为:[") + history + internalText("] 清除失败！"));
}

TEST_F(DiagnosticsTest, DeletingTheHistoryWithNoGuideReportsAnEmptyPathAndDeletesNothing) {
    // A history file lies in the program's Guide folder although no guide is loaded. It must
    // survive, so the button may not fall back on a path of its own.
    sim.simFiles().addFile("C:\\App\\Guide\\GuideHis.dat", "[G]\r\nS=1\r\n");
    nav->lookupAtCursor();
    // Comparing the whole list of names also catches the removal of some other file, not just of
    // this one.
    const auto filesBefore = sim.simFiles().fileNames();
    press(TDiagnosticsButton::DeleteHistory);
    EXPECT_EQ(logged.back(), internalText("当前历史文件为:[] 清除失败！"));
    EXPECT_EQ(sim.simFiles().fileNames(), filesBefore);
}

TEST_F(DiagnosticsTest, ReloadingWithoutAGuideReportsThatThereIsNone) {
    nav->lookupAtCursor();
    press(TDiagnosticsButton::ReloadGuide);
    EXPECT_EQ(logged.back(), internalText("当前没有可加载的向导文件"));
    EXPECT_TRUE(nav->guide().steps().empty());
}

TEST_F(DiagnosticsTest, ReloadingLoadsTheGuideFileAgain) {
    ASSERT_TRUE(loadGuide("Diag"));
    const std::string file = nav->guide().configFile();
    // Stopping empties the steps, yet the button can still reload, so the path of the guide file
    // outlives the run.
    nav->stop();
    ASSERT_TRUE(nav->guide().steps().empty());
    nav->lookupAtCursor();
    // Cleared so that a line from the first load cannot satisfy the search below.
    logged.clear();
    press(TDiagnosticsButton::ReloadGuide);
    const std::string reloaded = internalText("引导配置文件：") + file + internalText("已重新加载");
    // The line is searched for anywhere, because the attempt to start that follows the reload may
    // log after it.
    EXPECT_NE(std::find(logged.begin(), logged.end(), reloaded), logged.end());
    EXPECT_EQ(nav->guide().configFile(), file);
    // Its steps need a target form, which this object has none of: reported, not raised.
    EXPECT_FALSE(nav->isRunning());
    EXPECT_EQ(nav->getLastError(), internalText("向导中未设置目标窗口"));
}

TEST_F(DiagnosticsTest, ReloadingStartsTheGuideAgainOverItsForm) {
    ASSERT_TRUE(loadGuide("Diag"));
    nav->startOnForm(&form1);
    ASSERT_TRUE(nav->isRunning());
    // The form given to startOnForm has to survive the stop, or the reload would end in the
    // missing target error of the test above.
    nav->stop();
    nav->lookupAtCursor();
    press(TDiagnosticsButton::ReloadGuide);
    EXPECT_TRUE(nav->isRunning());
    // Asserted because the next line follows the pointer. Running again also means standing on a
    // step, here the one with ID S.
    ASSERT_NE(nav->state().CurrentStep, nullptr);
    EXPECT_EQ(nav->state().CurrentStep->ID, "S");
    EXPECT_EQ(nav->getLastError(), "");
}

TEST_F(DiagnosticsTest, AGuideStartedOnAHostFormRegistersTheHotkeyAndTheObjectGivesItUp) {
    ASSERT_TRUE(loadGuide("Diag"));
    // Starting on a form registers the hotkey without building the window, so a user who never
    // presses it gets no extra form.
    nav->startOnForm(&form1);
    EXPECT_TRUE(nav->isRunning());
    ASSERT_EQ(sim.simHotKeys().registered().size(), 1u);
    EXPECT_EQ(nav->hotKeyShortCut(), "Shift+Ctrl+F12");
    EXPECT_EQ(nav->diagnostics(), nullptr) << "the window waits for the hotkey";
    // The overlay over the form is the window under the mouse while the guide runs.
    nav->stop();
    EXPECT_EQ(sim.simHotKeys().registered().size(), 1u) << "stopping the guide keeps the hotkey";

    sim.moveCursor(centreOf(button1));
    ASSERT_TRUE(sim.simHotKeys().press(kShift | kControl, kF12));
    // The window is first built while this message is handled, which is why the null check above
    // has turned into a non-null one here.
    sim.application().processMessages();
    ASSERT_NE(nav->diagnostics(), nullptr);
    EXPECT_EQ(field(2), "FindPath=\"Form1,Button1\" ");

    // The handle is saved first, since the diagnostics object can no longer be asked after the
    // reset.
    const platform::WindowHandle window = nav->diagnostics()->form().handle();
    nav.reset();
    EXPECT_TRUE(sim.simHotKeys().registered().empty());
    EXPECT_EQ(sim.simHotKeys().atomReferences(kHotKeyAtomName), 0);
    EXPECT_EQ(sim.window(window), nullptr) << "the window goes with the object";
}

}  // namespace
}  // namespace guide::navigation::testing
