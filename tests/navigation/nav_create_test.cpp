// Creation and destruction of the navigation object, as the platform sees them.
#include "nav_fixture.h"
#include "navigation/guide/guide_elements.h"
#include "platform/codepage.h"
#include "support/internal_code_page.h"

namespace guide::navigation::testing {
namespace {

namespace style = platform::style;

// The overlay is a popup tool window with no owner, made layered and non-activating, and the
// application's hook is installed.
TEST_F(NavigationTest, CreationMakesALayeredPopupAndHooksTheApplication) {
    // The fixture has already built the object, so the simulated platform's call log holds what
    // construction asked for, and the checks read it back by call name.
    const auto form = sim.calls().named("forms.createForm");
    ASSERT_EQ(form.size(), 1u);
    // The create call carries just the tool window bit as extended style. Layered and
    // non-activating come afterwards in the single setExStyle call checked below, so moving them
    // into creation would break both expectations.
    EXPECT_EQ(form[0].args, (std::vector<std::int64_t>{
                                static_cast<std::int64_t>(nav->window().handle()), style::kPopup,
                                style::kExToolWindow, style::kClassSaveBits, 0}));
    const auto exStyle = sim.calls().named("windows.setExStyle");
    ASSERT_EQ(exStyle.size(), 1u);
    EXPECT_EQ(exStyle[0].args[1], style::kExToolWindow | style::kExLayered | style::kExNoActivate);
    EXPECT_EQ(sim.calls().named("application.setMessageHook")[0].args,
              std::vector<std::int64_t>{1});
}

// The test above pins the calls; this one pins the state they leave, so a different sequence with
// the same outcome would still pass here.
TEST_F(NavigationTest, CreationLeavesAHiddenLayeredToolWindowAndTwoIdleTimers) {
    const auto* window = sim.window(nav->window().handle());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(window->style, style::kPopup);
    EXPECT_EQ(window->exStyle, style::kExToolWindow | style::kExLayered | style::kExNoActivate);
    EXPECT_EQ(window->owner, platform::kNoWindow);

    // The timers are told apart by position alone, the scroll repeat first and tracking second, so
    // creating them in the other order fails the interval checks.
    const auto timers = sim.timerStates();
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0]->interval, 1000u);  // scroll repeat
    EXPECT_EQ(timers[1]->interval, 50u);    // tracking
    EXPECT_FALSE(timers[0]->enabled);
    EXPECT_FALSE(timers[1]->enabled);
    EXPECT_TRUE(sim.simApplication().hasMessageHook());
}

TEST_F(NavigationTest, CreationSetsTheEngineStateAndTheDefaultFace) {
    EXPECT_EQ(nav->guide().appDir(), "C:\\App\\");
    EXPECT_FALSE(nav->isRunning());
    EXPECT_EQ(nav->state().TargetRect, platform::Box{});
    EXPECT_EQ(nav->state().TargetForm, nullptr);
    EXPECT_EQ(nav->state().CurrentStep, nullptr);
    EXPECT_TRUE(nav->getTitle().empty());
    EXPECT_TRUE(nav->guide().faces().empty());
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_EQ(nav->getLastError(), "");

    // The current face is the guide's default face (whose values the guide's tests pin).
    const TContentCfg& face = nav->state().Face;
    // The expected face is produced by the guide itself on a fresh structure, so a changed default
    // needs no edit here, while a navigation object that skipped or altered the defaults is still
    // caught.
    TContentCfg defaults;
    nav->guide().setDefaultFace(defaults);
    EXPECT_EQ(face, defaults);

    // The default pictures are loaded and remembered by name.
    EXPECT_EQ(nav->pictures().preImageLoad(),
              (TPreImageLoad{face.MaskImage, face.HighLightImage, face.PointerImage,
                             face.MessageBoxImage}));
    EXPECT_TRUE(nav->pictures().messageBox().Loaded());
    EXPECT_EQ(renderedSize(nav->pictures().messageBox()).Width, 300);
    EXPECT_EQ(renderedSize(nav->pictures().pointer()).Height, 60);
}

// The order of the list matters as well as its content: the three scroll parts stand as PageDown,
// PageUp, PagePos.
TEST_F(NavigationTest, CreationMakesTheScrollPartsFromTheirStrips) {
    EXPECT_EQ(buttonActions(), (std::vector<std::string>{"PageDown", "PageUp", "PagePos"}));
    for (const auto& part : nav->buttons().list()) {
        EXPECT_TRUE(part->System);
        EXPECT_TRUE(part->Enabled);
        EXPECT_TRUE(part->Visible);
        EXPECT_EQ(part->BlockWidth, 16);
        EXPECT_TRUE(part->OnShow);
    }
    // The two page buttons differ by a half turn: down is at 180 degrees, up at 0.
    EXPECT_EQ(nav->buttons().pageDown()->Angle, 180);
    EXPECT_EQ(nav->buttons().pageUp()->Angle, 0);
    EXPECT_EQ(nav->buttons().pageUp()->BlockHeight, 16);
    EXPECT_EQ(nav->buttons().pagePos()->BlockHeight, 10);
    // Not scrollable without text, so the parts are not shown; other actions always are.
    std::string caption;
    EXPECT_FALSE(nav->buttons().pageUp()->OnShow("PageUp", caption));
    EXPECT_TRUE(nav->buttons().scrollPartShown("ACNext"));
    // With 20 lines of which 5 are visible there is something to scroll. The same callback now
    // answers true although no part was rebuilt, so it reads the paging state when it is called
    // and not when the part is made.
    nav->paging().LineCount = 20;
    nav->paging().VisibleLineCount = 5;
    EXPECT_TRUE(nav->buttons().pageUp()->OnShow("PageUp", caption));
}

// This does without the fixture because it needs a platform whose file system has no pictures when
// the object is constructed.
TEST(NavigationCreation, WithoutPicturesReportsEachMissingOneAndHasNoScrollParts) {
    platform::sim::SimPlatform sim;
    std::vector<std::string> logged;
    TFunNavigation nav(sim);
    EXPECT_TRUE(nav.buttons().list().empty());
    // The last error holds one text, so of the missing pictures it is the message box's report
    // that remains after construction.
    EXPECT_EQ(nav.getLastError(), internalText("向导:MsgBox图片") +
                                      "C:\\App\\Guide\\Image\\MessageBox.png" +
                                      internalText("不存在"));
    // Names are remembered although the files are missing, so each is reported once.
    EXPECT_EQ(nav.pictures().preImageLoad().MaskImage, nav.state().Face.MaskImage);
    // The sink is attached after construction and therefore sees nothing of the first reports.
    // Applying the same face again must then stay silent and leave the last error as it was, which
    // shows that the remembered names suppress a second attempt.
    nav.setLogSink([&](const std::string& text) { logged.push_back(text); });
    const std::string reported = nav.getLastError();
    nav.shown().applyFace(nav.state().Face);
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(nav.getLastError(), reported);
}

TEST(NavigationCreation, ItsOwnMessagesAreInTheInternalCodePage) {
    namespace codepage = platform::codepage;
    // Whether GBK can be converted depends on the system running the tests, so its absence skips
    // the test and does not fail it.
    if (!codepage::isSupported(codepage::kGbk)) {
        GTEST_SKIP() << "no GBK conversion on this system";
    }
    // The code page has to be switched before the object is built, since the message under test is
    // composed during construction.
    guide::test::InternalCodePage gbk(codepage::kGbk);
    platform::sim::SimPlatform sim;
    TFunNavigation nav(sim);
    // The path is plain ASCII, which GBK and UTF-8 encode alike, so converting the whole line
    // equals converting the Chinese pieces and joining them.
    const std::string utf8 = "向导:MsgBox图片C:\\App\\Guide\\Image\\MessageBox.png不存在";
    EXPECT_EQ(nav.getLastError(), codepage::convert(codepage::kUtf8, codepage::kGbk, utf8));
    // Without this a conversion that returned its input unchanged would satisfy the comparison
    // above.
    EXPECT_NE(nav.getLastError(), utf8);
}

TEST(NavigationCreation, TheProgramFolderComesFromTheExecutable) {
    platform::sim::SimPlatform sim;
    sim.simSystem().setExecutablePath("D:\\Tools\\Guide\\Nav.exe");
    sim.simFiles().addFile("D:\\Tools\\Guide\\Guide\\Image\\scrollMid.png", pictureFile(8, 9));
    TFunNavigation nav(sim);
    EXPECT_EQ(nav.guide().appDir(), "D:\\Tools\\Guide\\");
    // One strip exists, so one part is made: a missing strip leaves out its own part and does not
    // prevent the others.
    ASSERT_EQ(nav.buttons().list().size(), 1u);
    EXPECT_EQ(nav.buttons().list()[0]->Action, "PagePos");
}

TEST(NavigationDestruction, GivesEverythingBack) {
    platform::sim::SimPlatform sim;
    addDefaultPictures(sim.simFiles());
    auto& host = sim.simScreen().addForm("MainForm", "TMainForm", 10, 20, 300, 200);
    // The handle is kept outside the block so that it can still be asked about once the object is
    // gone.
    platform::WindowHandle window = platform::kNoWindow;
    {
        TFunNavigation nav(sim);
        window = nav.window().handle();
        nav.setTargetForm(&host);
        TButtonParams button;
        ASSERT_TRUE(nav.addButton(button));
        // Clearing the log last makes the counts below cover destruction alone; attaching to the
        // form beforehand would otherwise be counted too.
        sim.calls().clear();
    }
    EXPECT_FALSE(sim.windows().isWindow(window));
    EXPECT_TRUE(sim.timerStates().empty());
    EXPECT_FALSE(sim.simApplication().hasMessageHook());
    EXPECT_TRUE(host.freeNotificationSinks().empty());
    // One call each: the notification is withdrawn once and the window procedure is put back once,
    // so neither is repeated during teardown.
    EXPECT_EQ(sim.calls().count("host.removeFreeNotification"), 1u);
    EXPECT_EQ(sim.calls().count("host.setWindowProc"), 1u);
    // The form's own procedure is back: its messages reach it, and nothing else.
    sim.sendMessage(host.nativeWindow(), platform::msg::kActivateApp, 1);
    EXPECT_EQ(host.receivedMessages().size(), 1u);
}

TEST_F(NavigationTest, IsReachedThroughItsInterfaceWhichNeverFreesIt) {
    void* found = nullptr;
    EXPECT_EQ(nav->queryInterface(IID_IFunNavigation, &found), S_OK_RESULT);
    EXPECT_EQ(found, static_cast<IFunNavigation*>(nav.get()));
    TGuid other = IID_IFunNavigation;
    // Flipping one bit gives an identifier that differs in a single place, so a comparison of only
    // part of the GUID would be noticed.
    other.Data1 ^= 1;
    EXPECT_EQ(nav->queryInterface(other, &found), E_NOINTERFACE_RESULT);
    // The earlier query left a valid pointer here, so null proves that a refused query clears the
    // output.
    EXPECT_EQ(found, nullptr);
    IFunNavigation& host = *nav;
    // The count is a constant -1 and the releases deliberately outnumber the addRef. The window's
    // survival shows that lifetime belongs to the owning pointer and not to interface references.
    EXPECT_EQ(host.addRef(), -1);
    EXPECT_EQ(host.release(), -1);
    EXPECT_EQ(host.release(), -1);
    EXPECT_TRUE(sim.windows().isWindow(nav->window().handle()));
}

}  // namespace
}  // namespace guide::navigation::testing
