// A guide walked through on the simulated desktop: a host form Form1 at 100, 50 (640 × 480) with
// Panel1 holding Button1 and Edit1, a shell list view with two icons, guide files written from
// their forms and steps, the history read back, and every synthetic click watched as it happens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nav_fixture.h"
#include "navigation/guide/history_file.h"
#include "platform/sim/shell.h"

namespace guide::navigation::testing {

// The simulated desktop whose mouse tells the test about each click before it is made.
class ClickWatchingPlatform : public platform::sim::SimPlatform {
  public:
    platform::IMouse& mouse() override { return Watched; }
    std::function<void(platform::Point)> OnClick;

  private:
    class WatchedMouse final : public platform::IMouse {
      public:
        explicit WatchedMouse(ClickWatchingPlatform& owner) : Owner(owner) {}
        platform::Point cursorPos() const override { return Owner.simMouse().cursorPos(); }
        void setCursorPos(platform::Point screen) override {
            Owner.simMouse().setCursorPos(screen);
        }
        void leftClick() override {
            if (Owner.OnClick) {
                Owner.OnClick(Owner.cursor());
            }
            Owner.simMouse().leftClick();
        }

      private:
        ClickWatchingPlatform& Owner;
    };
    WatchedMouse Watched{*this};
};

// A face button of the message box's bottom edge.
inline std::string button(const std::string& action, std::int32_t x) {
    return "<Button Action=\"" + action + "\" Caption=\"" + action +
           "\" Container=\"RCMsgBox\" VerAlign=\"VABottom\" HorAlign=\"HALeft\" x=\"" +
           std::to_string(x) + "\" y=\"-10\"/>";
}

// A form (face) with these buttons.
inline std::string form(const std::string& id, const std::vector<std::string>& actions) {
    std::string buttons;
    std::int32_t x = 10;
    for (const std::string& action : actions) {
        buttons += button(action, x);
        x += 80;
    }
    return "<Form ID=\"" + id + "\"><Buttons>" + buttons + "</Buttons></Form>";
}

class SequencingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        addDefaultPictures(sim.simFiles());
        host = &sim.simScreen().addForm("Form1", "TForm1", 100, 50, 640, 480);
        host->setVisible(true);
        panel = &host->addControl("Panel1", "TPanel", 10, 10, 400, 300);
        panel->addControl("Button1", "TButton", 20, 30, 75, 25);
        panel->addControl("Edit1", "TEdit", 20, 200, 120, 21);
        sim.simShell().items(shell.listView) = {
            {"This PC", platform::Rect{20, 10, 95, 80}},
            {"Recycle Bin", platform::Rect{20, 100, 95, 170}},
        };
        nav = std::make_unique<TFunNavigation>(sim);
        nav->setLogSink([this](const std::string& text) { logged.push_back(text); });
    }

    // Writes C:\App\Guide\<id>.xml with these forms and steps and loads it.
    bool load(const std::string& forms, const std::string& steps, const std::string& id = "G") {
        sim.simFiles().addFile("C:\\App\\Guide\\" + id + ".xml",
                               "<Guide ID=\"" + id + "\"><Forms>" + forms + "</Forms><GuideSteps>" +
                                   steps + "</GuideSteps></Guide>");
        return nav->parseConfig("", "Guide\\" + id + ".xml");
    }

    // The step IDs in the guide's history.
    std::vector<std::string> history() {
        THistoryFile file(sim.profiles(), "C:\\App\\Guide\\G.His", "G");
        file.read();
        return file.keys();
    }

    std::string current() const {
        return nav->state().CurrentStep ? nav->state().CurrentStep->ID : "none";
    }

    std::vector<std::string> actions() const {
        std::vector<std::string> all;
        for (const auto& b : nav->buttons().list()) {
            all.push_back(b->Action);
        }
        return all;
    }

    // Moves the mouse over the first button of this action and presses and releases it there.
    void press(const std::string& action) {
        for (const auto& b : nav->buttons().list()) {
            if (b->Action == action) {
                const platform::Box frame = nav->state().FrameRect;
                const platform::Point at{frame.x + b->Left + b->Width / 2,
                                         frame.y + b->Top + b->Height / 2};
                sim.moveCursor(at);
                sim.mouseDown(at);
                sim.mouseUp(at);
                return;
            }
        }
        ADD_FAILURE() << "no button " << action;
    }

    ClickWatchingPlatform sim;
    platform::sim::SimShellDesktop shell = platform::sim::makeProgmanDesktop(sim.simShell());
    platform::sim::SimHostForm* host = nullptr;
    platform::sim::SimHostControl* panel = nullptr;
    std::unique_ptr<TFunNavigation> nav;
    std::vector<std::string> logged;
};

}  // namespace guide::navigation::testing
