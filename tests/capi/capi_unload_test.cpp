// Unloading the DLL after its last object, as a host does that loads it for a while: no window,
// window class, hotkey, atom, timer or hook of it is left, the host's thread runs on, and the DLL
// loads again as new.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loaded_dll.h"
#include "test_form.h"
#include "vorn_guide.h"

namespace guide::capi::test {
namespace {

constexpr const char* kOurClasses = "VornGuide";
constexpr const char* kHotKeyAtom = "RegMy_TOOL_HOTKEY";

BOOL CALLBACK noteClass(HWND window, LPARAM context) {
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (std::string(name).rfind(kOurClasses, 0) == 0) {
        reinterpret_cast<std::vector<std::string>*>(context)->push_back(name);
    }
    return TRUE;
}

// The classes of this thread's windows that are the guide's, top-level and message-only.
std::vector<std::string> ourWindowClasses() {
    std::vector<std::string> classes;
    ::EnumThreadWindows(::GetCurrentThreadId(), noteClass, reinterpret_cast<LPARAM>(&classes));
    for (HWND window = ::FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = ::FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
        DWORD process = 0;
        if (::GetWindowThreadProcessId(window, &process) == ::GetCurrentThreadId()) {
            noteClass(window, reinterpret_cast<LPARAM>(&classes));
        }
    }
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    return classes;
}

bool classRegistered(HMODULE module, const std::string& name) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    return ::GetClassInfoExA(module, name.c_str(), &wc) != 0;
}

// Shows a guide's step over Button1 the way a host starts its guide, then destroys the object.
void guideOnce(TLoadedGuideDll& dll, const TTestForm& host, std::vector<std::string>& classes) {
    IVornGuide* guide = nullptr;
    ASSERT_EQ(dll.create(&guide), S_OK);
    ASSERT_TRUE(dll.setControlName(host.form(), "Form1"));
    ASSERT_TRUE(dll.setControlName(host.button(), "Button1"));
    const TGuideFile file("<Step ID=\"One\" FormID=\"F\" FindPath=\"Form1,Button1\"/>");
    ASSERT_EQ(guide->lpVtbl->parseConfig(guide, file.dir().c_str(), "Guide.xml"), TRUE);
    ASSERT_EQ(guide->lpVtbl->startOnForm(guide, host.form()), S_OK);
    pumpFor(200);
    EXPECT_EQ(guide->lpVtbl->isRunning(guide), TRUE);
    classes = ourWindowClasses();
    EXPECT_NE(::GlobalFindAtomA(kHotKeyAtom), 0) << "the diagnostics hotkey is taken";
    dll.destroy(guide);
}

TEST(CInterfaceUnload, AfterTheLastObjectAndFreeLibraryNothingOfTheGuideIsLeft) {
    TTestForm host;
    std::vector<std::string> classes;
    HMODULE module = nullptr;
    {
        TLoadedGuideDll dll;
        ASSERT_TRUE(dll.loaded());
        module = dll.module();
        guideOnce(dll, host, classes);
        ASSERT_FALSE(classes.empty()) << "the guide showed windows of its own";
        EXPECT_EQ(ourWindowClasses(), std::vector<std::string>{}) << "after the last object";
    }
    EXPECT_EQ(::GetModuleHandleA("VornGuide.dll"), nullptr) << "the DLL is unloaded";
    for (const std::string& name : classes) {
        EXPECT_FALSE(classRegistered(module, name)) << name;
        EXPECT_FALSE(classRegistered(::GetModuleHandleA(nullptr), name)) << name;
    }
    EXPECT_EQ(::GlobalFindAtomA(kHotKeyAtom), 0);
    EXPECT_TRUE(::RegisterHotKey(nullptr, 1, MOD_SHIFT | MOD_CONTROL, VK_F12));
    ::UnregisterHotKey(nullptr, 1);

    // A timer or hook left behind would call into the unloaded code now.
    pumpFor(300);
    ::SetWindowPos(host.form(), nullptr, 150, 130, 420, 300, SWP_NOZORDER);
    pumpFor(100);

    TLoadedGuideDll again;
    ASSERT_TRUE(again.loaded());
    std::vector<std::string> classesAgain;
    guideOnce(again, host, classesAgain);
    EXPECT_EQ(classesAgain, classes);
}

}  // namespace
}  // namespace guide::capi::test
