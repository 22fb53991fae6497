// The desktop program as a screen reader and a keyboard user meet it: DesktopNav.exe installed
// with its shipped guide over the shell helper, this test process reading its overlay as a reader
// does (AccessibleObjectFromWindow and the object's own methods across the process boundary), and
// the system's keyboard pressing keys for a guide that asks for them.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "desktop/shell_helper_process.h"
#include "installed_program.h"
#include "overlay_geometry.h"
#include "platform/win32/backend.h"
#include "support/desktop_user.h"

namespace guide::app::test {
namespace {

using desktop::test::ShellHelperProcess;
using guide::test::waitUntil;

// This is only an upper limit. The start-up sequence alone takes about three seconds before
// anything can show, so the wait needs room well beyond that.
constexpr DWORD kShowTimeoutMs = 15000;
const std::wstring kFirstTitle = L"欢迎！先认识一下“此电脑”";
const std::wstring kSecondTitle = L"回收站：删除的文件先到这里";

// unique_ptr calls its deleter only for a non-null pointer, so Release needs no null check here.
struct ComReleaser {
    void operator()(IUnknown* object) const noexcept { object->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, ComReleaser>;

// A reader's apartment for the length of a case.
class Apartment {
  public:
    // CoInitialize also succeeds with S_FALSE when the thread already has an apartment, and that
    // call must be balanced too. Only a real failure leaves ok_ false and skips CoUninitialize.
    Apartment() : ok_(SUCCEEDED(::CoInitialize(nullptr))) {}
    ~Apartment() {
        if (ok_) {
            ::CoUninitialize();
        }
    }
    // A copy would uninitialize COM twice for one initialization.
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

  private:
    bool ok_;
};

// Accessibility calls name their subject by a VT_I4 variant: CHILDID_SELF (0) is the object
// itself, 1 and up are its children. Such a variant owns nothing, so it needs no VariantClear.
VARIANT child(LONG id) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// A BSTR the reader owns, as text; empty when there was none.
std::wstring taken(BSTR text) {
    std::wstring value = text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return value;
}

// The result code is dropped: a call that leaves the name null reads as an empty string, so
// polling callers just see no match yet.
std::wstring nameOf(IAccessible& object, LONG id) {
    BSTR name = nullptr;
    object.get_accName(child(id), &name);
    return taken(name);
}

// The caller owns the returned reference. Null means no object could be had at this moment, which
// lets callers poll.
Accessible clientObject(HWND overlay) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(overlay, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return Accessible(object);
}

class DesktopReaderExe : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so the cases can rely
        // on these three conditions.
        ASSERT_EQ(::GetACP(), 936u) << "run in the zh_CN.UTF-8 locale (scripts/setup makes it)";
        ASSERT_TRUE(program.installed());
        ASSERT_TRUE(shell.running()) << "the shell helper did not start";
    }

    // Members are destroyed in reverse order, so the apartment, declared first, outlasts the other
    // members; a case's own Accessible pointers are gone before any of them.
    Apartment apartment;
    std::unique_ptr<platform::IPlatform> platform = platform::win32::createPlatform();
    InstalledProgram program;
    ShellHelperProcess shell{{}};
};

TEST_F(DesktopReaderExe, AReaderReadsTheStepAndItsNextButtonShowsTheNextStep) {
    TStepGeometry first;
    std::string why;
    // The expected place is worked out in this process from the installed guide and the desktop
    // icon, before the program runs, so it does not depend on what the program reports.
    ASSERT_TRUE(stepGeometry(*platform, program.folder(), "DesktopThisPC", "ACNext", first, why))
        << why;
    ASSERT_TRUE(program.start());
    const HWND overlay = program.waitForOverlay(kShowTimeoutMs);
    ASSERT_NE(overlay, nullptr) << "no overlay; exit code " << program.exitCode();

    Accessible dialog;
    // The window can exist before its title can be read, so each try fetches the object anew. The
    // one from the successful try stays in dialog for the rest of the case.
    ASSERT_TRUE(waitUntil(
        [&] {
            dialog = clientObject(overlay);
            return dialog && nameOf(*dialog, CHILDID_SELF) == kFirstTitle;
        },
        5000))
        << "the reader never read the first step's title";
    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(dialog->get_accRole(child(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_DIALOG);
    BSTR description = nullptr;
    ASSERT_EQ(dialog->get_accDescription(child(CHILDID_SELF), &description), S_OK);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test; any
    // other text gives npos.
    EXPECT_EQ(taken(description).rfind(L"双击“此电脑”", 0), 0u);

    LONG count = 0;
    ASSERT_EQ(dialog->get_accChildCount(&count), S_OK);
    LONG next = 0;
    std::vector<std::wstring> names;
    for (LONG id = 1; id <= count; ++id) {
        names.push_back(nameOf(*dialog, id));
        if (names.back() == L"下一步") {
            next = id;
        }
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"稍后再看", L"下一步"}));
    // Zero would be CHILDID_SELF, and the calls below would then address the dialog instead of its
    // button.
    ASSERT_NE(next, 0);
    ::VariantInit(&role);
    ASSERT_EQ(dialog->get_accRole(child(next), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(dialog->accLocation(&left, &top, &width, &height, child(next)), S_OK);
    // Both sides are screen pixels: stepGeometry adds the work area's origin to the place in the
    // frame, so with a work area starting at y = 30 a button at 200 is expected at 230.
    EXPECT_EQ(left, first.Button.x);
    EXPECT_EQ(top, first.Button.y);
    EXPECT_EQ(width, first.Button.width);
    EXPECT_EQ(height, first.Button.height);

    // Checked before the press, so that the "1" found later can only come from leaving this step.
    EXPECT_EQ(program.historyValue("DesktopThisPC"), "");
    ASSERT_EQ(dialog->accDoDefaultAction(child(next)), S_OK);
    EXPECT_TRUE(waitUntil([&] { return nameOf(*dialog, CHILDID_SELF) == kSecondTitle; }, 5000))
        << "the second step did not come";
    EXPECT_EQ(program.historyValue("DesktopThisPC"), "1");
    EXPECT_EQ(program.historyValue("DesktopRecycleBin"), "");
    // Child 1 was the "later" button on the first step; the same object now lists the new step's
    // buttons.
    EXPECT_EQ(nameOf(*dialog, 1), L"上一步") << "the second step offers going back";

    program.end();
    EXPECT_TRUE(waitUntil(
        [&] {
            BSTR name = nullptr;
            // Asked directly, because nameOf would turn a failed call into an empty name and hide
            // the result code.
            const HRESULT asked = dialog->get_accName(child(CHILDID_SELF), &name);
            ::SysFreeString(name);
            return FAILED(asked);
        },
        5000))
        << "the object still answers for a program that ended";
}

// ---- The keyboard -----------------------------------------------------------------------------

// The installed guide's root asks for the keyboard (or not, as shipped).
bool askForTheKeyboard(const InstalledProgram& program) {
    const std::string file = program.folder() + "Guide\\DesktopIco.xml";
    std::string text;
    {
        // The stream closes at the end of this block, before the same file is opened again for
        // truncation. Binary mode on both sides keeps every other byte as it was.
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string root = "<Guide ID=\"DesktopIco\"";
    const std::size_t at = text.find(root);
    if (at == std::string::npos) {
        return false;
    }
    // The attribute goes right after the ID's closing quote: the searched text is 22 characters
    // long, so a match at offset 40 inserts at 62.
    text.insert(at + root.size(), " Keyboard=\"1\"");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return true;
}

// A user's key press and release on the system's keyboard.
void press(WORD key) {
    // The keys go to whichever window is in front, so callers first see to it that the overlay is
    // there.
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

class DesktopKeyboardExe : public DesktopReaderExe {
  protected:
    // Starts the program and waits until a reader sees the first step on screen.
    Accessible startOnTheFirstStep() {
        // ASSERT macros need a void function, so this one records the failure itself and returns
        // null, which the callers assert on.
        if (!program.start()) {
            ADD_FAILURE() << "the program did not start";
            return nullptr;
        }
        overlay = program.waitForOverlay(kShowTimeoutMs);
        if (!overlay) {
            ADD_FAILURE() << "no overlay; exit code " << program.exitCode();
            return nullptr;
        }
        Accessible dialog;
        EXPECT_TRUE(waitUntil(
            [&] {
                dialog = clientObject(overlay);
                return dialog && nameOf(*dialog, CHILDID_SELF) == kFirstTitle;
            },
            5000));
        return dialog;
    }
    HWND overlay = nullptr;
};

TEST_F(DesktopKeyboardExe, EnterShowsTheNextStepAndRecordsTheFirst) {
    ASSERT_TRUE(askForTheKeyboard(program));
    const Accessible dialog = startOnTheFirstStep();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(waitUntil([&] { return ::GetForegroundWindow() == overlay; }, 3000))
        << "the overlay did not take the focus";
    press(VK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return nameOf(*dialog, CHILDID_SELF) == kSecondTitle; }, 5000))
        << "Enter did not show the second step";
    EXPECT_EQ(program.historyValue("DesktopThisPC"), "1");
    EXPECT_EQ(program.historyValue("DesktopRecycleBin"), "");
}

TEST_F(DesktopKeyboardExe, EscHidesTheOverlayAndRecordsNothing) {
    ASSERT_TRUE(askForTheKeyboard(program));
    // The returned object is released at once; this case needs only the window handle kept in the
    // fixture.
    ASSERT_NE(startOnTheFirstStep(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return ::GetForegroundWindow() == overlay; }, 3000));
    press(VK_ESCAPE);
    // IsWindowVisible is also false for a destroyed window, so the wait ends whether the overlay
    // was hidden or closed.
    EXPECT_TRUE(waitUntil([&] { return !::IsWindowVisible(overlay); }, 5000))
        << "Esc left the overlay on screen";
    EXPECT_EQ(program.historyValue("DesktopThisPC"), "");
}

TEST_F(DesktopKeyboardExe, WithoutTheAttributeTheKeysChangeNothing) {
    const Accessible dialog = startOnTheFirstStep();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(::GetForegroundWindow(), overlay) << "the overlay took the focus unasked";
    // Even with the overlay in front, its keys are not the guide's.
    ::SetForegroundWindow(overlay);
    press(VK_RETURN);
    press(VK_ESCAPE);
    ::Sleep(500);
    // No change gives nothing to poll for, hence the fixed half second before looking. Esc would
    // have hidden the window, and Enter would have changed the title and the history.
    EXPECT_TRUE(::IsWindowVisible(overlay));
    EXPECT_EQ(nameOf(*dialog, CHILDID_SELF), kFirstTitle);
    EXPECT_EQ(program.historyValue("DesktopThisPC"), "");
}

}  // namespace
}  // namespace guide::app::test
