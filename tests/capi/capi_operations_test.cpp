// The C interface's operations through the loaded DLL on the real Windows API: texts through the
// caller's buffers, events with their contexts, BOOL and HRESULT answers with the reasons in
// getLastError, records and windows checked before the navigation object sees them, and the
// show filter and click events of a step on the host's own form.
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "loaded_dll.h"
#include "test_form.h"
#include "vorn_guide.h"

namespace guide::capi::test {
namespace {

// {00000000-0000-0000-C000-000000000046}
constexpr GUID kIUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct Seen {
    std::vector<std::pair<std::string, std::string>> clicks;
    std::vector<std::pair<std::string, std::string>> shows;
    IVornGuide* sender = nullptr;
};

void __stdcall recordClick(void* context, IVornGuide* sender, const char* action,
                           const char* caption) {
    auto& seen = *static_cast<Seen*>(context);
    seen.sender = sender;
    seen.clicks.emplace_back(action, caption);
}

// Renames "ACSayHello" and hides "ACHidden".
BOOL __stdcall filterButton(void* context, const char* action, char* caption, int32_t size) {
    auto& seen = *static_cast<Seen*>(context);
    seen.shows.emplace_back(action, caption);
    if (std::string(action) == "ACSayHello") {
        ::lstrcpynA(caption, "Hello there", size);
    }
    return std::string(action) != "ACHidden";
}

void __stdcall openWeb(void*, IVornGuide*, const char*) {}

class CInterfaceTest : public ::testing::Test {
  protected:
    CInterfaceTest() {
        if (dll.loaded() && dll.create(&guide) == S_OK) {
            table = guide->lpVtbl;
        }
    }
    ~CInterfaceTest() override {
        if (guide) {
            dll.destroy(guide);
        }
    }
    void SetUp() override { ASSERT_NE(table, nullptr); }

    std::string lastError() {
        char buffer[512] = {};
        table->getLastError(guide, buffer, sizeof buffer);
        return buffer;
    }
    std::string title() {
        char buffer[256] = {};
        table->getTitle(guide, buffer, sizeof buffer);
        return buffer;
    }

    TLoadedGuideDll dll;
    IVornGuide* guide = nullptr;
    const IVornGuideVtbl* table = nullptr;
};

TEST_F(CInterfaceTest, QueryInterfaceAnswersTheInterfaceAndIUnknownAndNothingFreesTheObject) {
    void* found = nullptr;
    EXPECT_EQ(table->QueryInterface(guide, &IID_IVornGuide, &found), S_OK);
    EXPECT_EQ(found, guide);
    found = nullptr;
    EXPECT_EQ(table->QueryInterface(guide, &kIUnknown, &found), S_OK);
    EXPECT_EQ(found, guide);
    const GUID other = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(table->QueryInterface(guide, &other, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(table->QueryInterface(guide, &IID_IVornGuide, nullptr), E_POINTER);

    EXPECT_EQ(table->AddRef(guide), 0xFFFFFFFFu);
    EXPECT_EQ(table->Release(guide), 0xFFFFFFFFu);
    EXPECT_EQ(table->Release(guide), 0xFFFFFFFFu);
    EXPECT_EQ(table->setTitle(guide, "still here"), S_OK);
    EXPECT_EQ(title(), "still here");
}

TEST_F(CInterfaceTest, TheExportsRefuseWhatTheyCannotDo) {
    EXPECT_EQ(dll.create(nullptr), E_POINTER);
    dll.destroy(nullptr);
    const auto noWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7654));
    EXPECT_FALSE(dll.setControlName(noWindow, "Form1"));
    EXPECT_FALSE(dll.setControlName(nullptr, "Form1"));

    // While this object lives, others are made on its thread only.
    HRESULT elsewhere = S_OK;
    IVornGuide* other = nullptr;
    std::thread([&] { elsewhere = dll.create(&other); }).join();
    EXPECT_EQ(elsewhere, RPC_E_WRONG_THREAD);
    EXPECT_EQ(other, nullptr);
    ASSERT_EQ(dll.create(&other), S_OK);
    dll.destroy(other);
}

TEST_F(CInterfaceTest, TextsComeBackInTheCallersBufferWithTheirWholeLength) {
    ASSERT_EQ(table->setTitle(guide, "Button1 adds a line"), S_OK);
    ASSERT_EQ(table->setContent(guide, "Press it."), S_OK);
    char small[8];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(table->getTitle(guide, small, sizeof small), 19);
    EXPECT_STREQ(small, "Button1");
    EXPECT_EQ(table->getTitle(guide, nullptr, 0), 19);
    char untouched[4] = {'a', 'b', 'c', '\0'};
    EXPECT_EQ(table->getTitle(guide, untouched, 0), 19);
    EXPECT_STREQ(untouched, "abc");
    char whole[32] = {};
    EXPECT_EQ(table->getContent(guide, whole, sizeof whole), 9);
    EXPECT_STREQ(whole, "Press it.");

    // NULL is the empty text.
    ASSERT_EQ(table->setTitle(guide, nullptr), S_OK);
    EXPECT_EQ(table->getTitle(guide, whole, sizeof whole), 0);
    EXPECT_STREQ(whole, "");
}

TEST_F(CInterfaceTest, EventsGiveBackTheirHandlerAndContext) {
    Seen seen;
    void* context = nullptr;
    EXPECT_EQ(table->getOnButtonClick(guide, &context), nullptr);
    ASSERT_EQ(table->setOnButtonClick(guide, recordClick, &seen), S_OK);
    ASSERT_EQ(table->setOnButtonShow(guide, filterButton, &seen), S_OK);
    ASSERT_EQ(table->setOnOpenWeb(guide, openWeb, &seen), S_OK);

    EXPECT_EQ(table->getOnButtonClick(guide, &context), recordClick);
    EXPECT_EQ(context, &seen);
    context = nullptr;
    EXPECT_EQ(table->getOnButtonShow(guide, &context), filterButton);
    EXPECT_EQ(context, &seen);
    context = nullptr;
    EXPECT_EQ(table->getOnOpenWeb(guide, &context), openWeb);
    EXPECT_EQ(context, &seen);
    EXPECT_EQ(table->getOnOpenWeb(guide, nullptr), openWeb);

    ASSERT_EQ(table->setOnButtonClick(guide, nullptr, &seen), S_OK);
    EXPECT_EQ(table->getOnButtonClick(guide, &context), nullptr);
    EXPECT_EQ(context, nullptr);
}

TEST_F(CInterfaceTest, AGuideAndMoreStepsLoadWithTheirCountAndTheGuidesID) {
    const TGuideFile file("<Step ID=\"One\" FormID=\"F\" LightArea=\"0,0,10,10\"/>");
    EXPECT_EQ(table->parseConfig(guide, file.dir().c_str(), "Guide.xml"), TRUE) << lastError();
    char id[32] = {};
    EXPECT_EQ(table->getGuideID(guide, id, sizeof id), 6);
    EXPECT_STREQ(id, "CGuide");
    int32_t count = -1;
    EXPECT_EQ(table->loadStepsXml(guide,
                                  "<Guide><GuideSteps>"
                                  "<Step ID=\"Two\" FormID=\"F\" LightArea=\"0,0,10,10\"/>"
                                  "<Step ID=\"Three\" FormID=\"F\" LightArea=\"0,0,20,20\"/>"
                                  "</GuideSteps></Guide>",
                                  &count),
              TRUE)
        << lastError();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(table->loadStepsXml(guide,
                                  "<Guide><GuideSteps><Step ID=\"Four\" FormID=\"None\"/>"
                                  "</GuideSteps></Guide>",
                                  nullptr),
              FALSE);
    EXPECT_NE(lastError(), "");
    EXPECT_EQ(table->isRunning(guide), FALSE);

    EXPECT_EQ(table->parseConfig(guide, file.dir().c_str(), "NoSuchGuide.xml"), FALSE);
    EXPECT_NE(lastError(), "");
}

TEST_F(CInterfaceTest, WhatTheHostInterfaceRaisesIsEFailWithTheReasonInGetLastError) {
    // No form given and no main form named: the host interface raises.
    EXPECT_EQ(table->showOnForm(guide, nullptr), E_FAIL);
    const std::string reason = lastError();
    EXPECT_NE(reason, "");
    // The reason stands until the next operation.
    EXPECT_EQ(lastError(), reason);
    EXPECT_EQ(table->stop(guide), S_OK);
    EXPECT_NE(lastError(), reason);
}

TEST_F(CInterfaceTest, WindowsAndRecordsAreCheckedBeforeTheObjectSeesThem) {
    TTestForm host;
    const auto noWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7654));
    EXPECT_EQ(table->setTargetForm(guide, noWindow), E_INVALIDARG);
    EXPECT_NE(lastError(), "");
    EXPECT_EQ(table->targetControl(guide, noWindow), E_INVALIDARG);
    EXPECT_EQ(table->setTargetForm(guide, host.form()), S_OK);
    EXPECT_EQ(lastError(), "");
    EXPECT_EQ(table->targetControl(guide, host.button()), S_OK);
    // A control is no form.
    EXPECT_EQ(table->setTargetForm(guide, host.button()), E_INVALIDARG);

    EXPECT_EQ(table->setMaskLayer(guide, "", nullptr), FALSE);
    EXPECT_NE(lastError(), "");
    VornGuideElementParams element{};
    element.AlphaBlend = 120;
    EXPECT_EQ(table->setMaskLayer(guide, "", &element), TRUE);
    element.HorAlign = 3;
    EXPECT_EQ(table->setTitleParams(guide, &element), FALSE);
    EXPECT_NE(lastError().find("HorAlign"), std::string::npos) << lastError();
    EXPECT_EQ(table->setLightArea(guide, 0, 0, 10, 10, VORN_GUIDE_VA_MID, -1), E_INVALIDARG);
    EXPECT_EQ(table->setLightArea(guide, 0, 0, 10, 10, VORN_GUIDE_VA_MID, VORN_GUIDE_HA_MID), S_OK);

    VornGuideButtonParams button{};
    button.Action = "ACSayHello";
    button.Container = 3;
    EXPECT_EQ(table->addButton(guide, &button), FALSE);
    button.Container = VORN_GUIDE_RC_MSGBOX;
    EXPECT_EQ(table->addButton(guide, &button), TRUE);
    EXPECT_EQ(table->addButton(guide, nullptr), FALSE);
    EXPECT_EQ(table->clearButtons(guide), S_OK);

    VornGuideText classNames{nullptr, 0, -1};
    VornGuideText menuPath{nullptr, 0, -1};
    EXPECT_EQ(table->getPathAtCursor(guide, &classNames, nullptr, &menuPath, nullptr), S_OK);
    EXPECT_EQ(menuPath.Length, 0);
    EXPECT_GE(classNames.Length, 0);
}

// Where the host's buttons lie in the guided area (the form's bounds).
constexpr int kButtonX = 240;
constexpr int kButtonY = 200;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 30;

void clickAt(int x, int y) {
    ::SetCursorPos(x, y);
    pumpFor(60);
    ::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    pumpFor(60);
    ::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

TEST_F(CInterfaceTest, AStepOnTheHostsFormFiltersItsButtonsAndAClickReachesTheHost) {
    TTestForm host;
    ASSERT_TRUE(dll.setControlName(host.form(), "Form1"));
    ASSERT_TRUE(dll.setControlName(host.button(), "Button1"));
    Seen seen;
    ASSERT_EQ(table->setOnButtonClick(guide, recordClick, &seen), S_OK);
    ASSERT_EQ(table->setOnButtonShow(guide, filterButton, &seen), S_OK);
    for (const char* action : {"ACHidden", "ACSayHello"}) {
        VornGuideButtonParams button{};
        button.Action = action;
        button.Caption = "Say hello";
        button.X = kButtonX;
        button.Y = std::string(action) == "ACHidden" ? kButtonY - 60 : kButtonY;
        button.Width = kButtonWidth;
        button.Height = kButtonHeight;
        ASSERT_EQ(table->addButton(guide, &button), TRUE) << lastError();
    }
    ASSERT_EQ(table->setTitle(guide, "Button1"), S_OK);
    ASSERT_EQ(table->targetPath(guide, "Form1,Button1"), TRUE) << lastError();
    ASSERT_EQ(table->showOnForm(guide, nullptr), S_OK) << lastError();
    EXPECT_EQ(table->isRunning(guide), TRUE);
    ::SetForegroundWindow(host.form());
    pumpFor(200);

    const std::vector<std::pair<std::string, std::string>> filtered = {{"ACHidden", "Say hello"},
                                                                       {"ACSayHello", "Say hello"}};
    ASSERT_GE(seen.shows.size(), 2u);
    EXPECT_EQ(std::vector(seen.shows.begin(), seen.shows.begin() + 2), filtered);

    // The button the filter hid is not drawn, and a click where it would be presses nothing.
    RECT form{};
    ::GetWindowRect(host.form(), &form);
    clickAt(form.left + kButtonX + kButtonWidth / 2, form.top + kButtonY - 60 + kButtonHeight / 2);
    pumpFor(300);
    EXPECT_TRUE(seen.clicks.empty()) << seen.clicks.front().first;

    // The click reaches the host with the caption its filter gave the button.
    clickAt(form.left + kButtonX + kButtonWidth / 2, form.top + kButtonY + kButtonHeight / 2);
    const DWORD started = ::GetTickCount();
    while (seen.clicks.empty() && ::GetTickCount() - started < 3000) {
        pumpFor(20);
    }
    const std::vector<std::pair<std::string, std::string>> clicked = {
        {"ACSayHello", "Hello there"}};
    EXPECT_EQ(seen.clicks, clicked);
    EXPECT_EQ(seen.sender, guide);
    EXPECT_EQ(table->stop(guide), S_OK);
}

// The lifecycle through the second interface: each step shown with its place and the count,
// then the end with its reason, the C object as the sender.
struct Lifecycle {
    std::vector<std::string> heard;
    IVornGuide* sender = nullptr;
};

void __stdcall recordStep(void* context, IVornGuide* sender, const char* id, int32_t step,
                          int32_t steps) {
    auto& seen = *static_cast<Lifecycle*>(context);
    seen.sender = sender;
    seen.heard.push_back(std::string("shown ") + id + " " + std::to_string(step) + "/" +
                         std::to_string(steps));
}

void __stdcall recordEnd(void* context, IVornGuide*, int32_t reason, const char* text) {
    static_cast<Lifecycle*>(context)->heard.push_back("ended " + std::to_string(reason) +
                                                      (*text ? std::string(" ") + text : ""));
}

TEST_F(CInterfaceTest, TheSecondInterfaceTellsEachStepShownAndTheEndWithItsReason) {
    void* second = nullptr;
    ASSERT_EQ(table->QueryInterface(guide, &IID_IVornGuideEvents, &second), S_OK);
    ASSERT_NE(second, nullptr);
    auto* events = static_cast<IVornGuideEvents*>(second);
    EXPECT_NE(second, static_cast<void*>(guide)) << "a table of its own";
    void* back = nullptr;
    EXPECT_EQ(events->lpVtbl->QueryInterface(events, &IID_IVornGuide, &back), S_OK);
    EXPECT_EQ(back, guide);
    EXPECT_EQ(events->lpVtbl->Release(events), 0xFFFFFFFFu);

    Lifecycle seen;
    ASSERT_EQ(events->lpVtbl->setOnStepShown(events, recordStep, &seen), S_OK);
    ASSERT_EQ(events->lpVtbl->setOnGuideEnded(events, recordEnd, &seen), S_OK);
    void* context = nullptr;
    EXPECT_EQ(events->lpVtbl->getOnStepShown(events, &context), recordStep);
    EXPECT_EQ(context, &seen);
    EXPECT_EQ(events->lpVtbl->getOnGuideEnded(events, &context), recordEnd);

    TTestForm host;
    ASSERT_TRUE(dll.setControlName(host.form(), "Form1"));
    const TGuideFile file("<Step ID=\"One\" FormID=\"F\"/><Step ID=\"Two\" FormID=\"F\"/>");
    ASSERT_EQ(table->parseConfig(guide, file.dir().c_str(), "Guide.xml"), TRUE) << lastError();
    ASSERT_EQ(table->startOnForm(guide, host.form()), S_OK) << lastError();
    ASSERT_EQ(table->next(guide), S_OK);
    ASSERT_EQ(table->stop(guide), S_OK);
    EXPECT_EQ(seen.heard, (std::vector<std::string>{
                              "shown One 1/2", "shown Two 2/2",
                              "ended " + std::to_string(VORN_GUIDE_END_STOPPED_BY_HOST)}));
    EXPECT_EQ(seen.sender, guide);

    ASSERT_EQ(table->start(guide), S_OK);  // unloaded by stop: nothing to show
    EXPECT_EQ(
        seen.heard.back().rfind("ended " + std::to_string(VORN_GUIDE_END_NOTHING_TO_SHOW) + " ", 0),
        0u)
        << seen.heard.back();
    ASSERT_EQ(events->lpVtbl->setOnStepShown(events, nullptr, nullptr), S_OK);
    EXPECT_EQ(events->lpVtbl->getOnStepShown(events, &context), nullptr);
}

}  // namespace
}  // namespace guide::capi::test
