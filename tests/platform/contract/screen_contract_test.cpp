// The host screen: the host's forms and controls with their names, classes, bounds and children,
// a window procedure a form lends and takes back, and free notification.
#include <algorithm>
#include <vector>

#include "platform/contract/backends.h"

namespace guide::platform::contract {
namespace {

constexpr std::uint32_t kAnswered = msg::kUser + 1;

struct FreedSink : IFreeNotificationSink {
    std::vector<std::string> freed;
    IHostForm* last = nullptr;
    void onFormFreed(IHostForm& form) override {
        freed.push_back(form.name());
        last = &form;
    }
};

template <class Backend>
class ScreenContract : public ContractTest<Backend> {
  protected:
    IHostForm* find(WindowHandle window) {
        for (IHostForm* form : this->platform.screen().forms()) {
            if (form->nativeWindow() == window) {
                return form;
            }
        }
        return nullptr;
    }
};
TYPED_TEST_SUITE(ScreenContract, ContractBackends, BackendName);

TYPED_TEST(ScreenContract, FormsAndControlsReportNamesClassesBoundsAndChildren) {
    auto& host = this->backend;
    const WindowHandle form = host.addHostForm("MainForm", "TMainForm", 100, 200, 640, 480);
    const WindowHandle panel = host.addHostControl(form, "Panel1", "TPanel", 10, 20, 300, 200);
    host.addHostControl(panel, "Button1", "TButton", 5, 6, 75, 25);

    IHostForm* found = this->find(form);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "MainForm");
    EXPECT_EQ(found->className(), "TMainForm");
    EXPECT_EQ(found->left(), 100);
    EXPECT_EQ(found->top(), 200);
    EXPECT_EQ(found->width(), 640);
    EXPECT_EQ(found->height(), 480);
    EXPECT_FALSE(found->visible());
    ASSERT_EQ(found->children().size(), 1u);
    IHostControl& panelFound = *found->children()[0];
    EXPECT_EQ(panelFound.name(), "Panel1");
    ASSERT_EQ(panelFound.children().size(), 1u);
    IHostControl& button = *panelFound.children()[0];
    EXPECT_EQ(button.className(), "TButton");
    EXPECT_EQ(button.left(), 5);
    EXPECT_EQ(button.top(), 6);
    EXPECT_EQ(button.width(), 75);
    EXPECT_EQ(button.height(), 25);
    EXPECT_EQ(button.clientToScreen({1, 2}), (Point{116, 228}));
    // The same window is always the same object.
    EXPECT_EQ(this->find(form), found);
}

TYPED_TEST(ScreenContract, TheApplicationWindowIsNoForm) {
    EXPECT_EQ(this->find(this->app.handle()), nullptr);
}

TYPED_TEST(ScreenContract, TheFirstFormMadeIsTheMainFormWhileItLives) {
    EXPECT_EQ(this->platform.screen().mainForm(), nullptr);
    const WindowHandle first = this->backend.addHostForm("Form1", "TForm1", 0, 0, 100, 100);
    const WindowHandle second = this->backend.addHostForm("Form2", "TForm2", 0, 0, 100, 100);
    ASSERT_NE(this->platform.screen().mainForm(), nullptr);
    EXPECT_EQ(this->platform.screen().mainForm(), this->find(first));
    this->backend.freeHostForm(first);
    ASSERT_NE(this->platform.screen().mainForm(), nullptr);
    EXPECT_EQ(this->platform.screen().mainForm()->nativeWindow(), second);
}

TYPED_TEST(ScreenContract, AReplacedProcedureSeesMessagesUntilTheSavedOneIsBack) {
    const WindowHandle form = this->backend.addHostForm("MainForm", "TMainForm", 0, 0, 100, 100);
    IHostForm* host = this->find(form);
    ASSERT_NE(host, nullptr);
    IHostForm::WindowProc saved = host->windowProc();
    std::vector<std::uint32_t> seen;
    host->setWindowProc([&](Message& message) {
        seen.push_back(message.msg);
        if (message.msg == kAnswered) {
            message.result = 42;
            return;
        }
        saved(message);
    });
    EXPECT_EQ(this->backend.send(form, kAnswered), 42);
    this->backend.send(form, msg::kActivateApp, 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), msg::kActivateApp), 1);
    host->setWindowProc(saved);
    seen.clear();
    EXPECT_EQ(this->backend.send(form, kAnswered), 0);
    EXPECT_TRUE(seen.empty());
}

TYPED_TEST(ScreenContract, FreeingAFormTellsItsSinksOnce) {
    const WindowHandle form = this->backend.addHostForm("MainForm", "TMainForm", 0, 0, 100, 100);
    const WindowHandle other = this->backend.addHostForm("Other", "TOther", 0, 0, 10, 10);
    IHostForm* host = this->find(form);
    ASSERT_NE(host, nullptr);
    FreedSink kept;
    FreedSink dropped;
    host->addFreeNotification(kept);
    host->addFreeNotification(kept);  // once is enough
    host->addFreeNotification(dropped);
    host->removeFreeNotification(dropped);
    this->backend.freeHostForm(form);
    EXPECT_EQ(kept.freed, (std::vector<std::string>{"MainForm"}));
    EXPECT_EQ(kept.last, host);
    EXPECT_TRUE(dropped.freed.empty());
    EXPECT_FALSE(this->platform.windows().isWindow(form));
    EXPECT_EQ(this->find(form), nullptr);
    EXPECT_NE(this->find(other), nullptr);
}

}  // namespace
}  // namespace guide::platform::contract
