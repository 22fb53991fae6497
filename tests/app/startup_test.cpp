// The start-up sequence on the simulated platform: order of the steps, every way out, the mutex.
#include <set>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/desktop_startup.h"
#include "app/fun_navigation_startup.h"
#include "platform/sim/backend.h"

namespace guide::app {
namespace {

using platform::sim::SimPlatform;
using ::testing::ElementsAreArray;

enum class StartOutcome { Shown, LeavesError, Throws };

// What the scripted navigation object does; it writes its calls into the platform's log, so that
// one log shows the whole sequence in order.
struct Script {
    const char* name;
    bool parses = true;
    StartOutcome start = StartOutcome::Shown;
    bool factoryThrows = false;
    // How often the guide asks for a desktop before there is one: 0 = none is needed or it is
    // there; -1 = it never comes.
    int desktopAfter = 0;
};

class ScriptedNavigation final : public IStartupNavigation {
  public:
    ScriptedNavigation(SimPlatform& platform, const Script& script)
        : platform_(platform), script_(script) {
        platform_.calls().record("nav.create");
    }
    ~ScriptedNavigation() override { platform_.calls().record("nav.destroy"); }
    bool parseConfig(const std::string& dir, const std::string& file) override {
        platform_.calls().record("nav.parseConfig", {}, dir + "|" + file);
        return script_.parses;
    }
    bool waitsForDesktop() override {
        platform_.calls().record("nav.waitsForDesktop");
        return script_.desktopAfter < 0 || asked_++ < script_.desktopAfter;
    }
    void start() override {
        platform_.calls().record("nav.start");
        if (script_.start == StartOutcome::Throws) {
            throw std::runtime_error("向导中未设置目标窗口");
        }
    }
    std::string getLastError() override {
        platform_.calls().record("nav.getLastError");
        return script_.start == StartOutcome::LeavesError ? "未找到可展示的向导步骤" : "";
    }

  private:
    SimPlatform& platform_;
    const Script& script_;
    int asked_ = 0;
};

class StartupTest : public ::testing::Test {
  protected:
    int run(const Script& script) {
        factoryCalls = 0;
        return runDesktopStartup(sim, [&](platform::IPlatform& platform) {
            ++factoryCalls;
            EXPECT_EQ(&platform, &sim);
            if (script.factoryThrows) {
                throw std::bad_alloc();
            }
            return std::make_unique<ScriptedNavigation>(sim, script);
        });
    }

    // The calls that make up the sequence, by name; texts and numbers are checked apart.
    std::vector<std::string> sequence() {
        static const std::set<std::string> shown = {"application.initialize",
                                                    "system.sleep",
                                                    "system.createMutex",
                                                    "mutex.release",
                                                    "mutex.close",
                                                    "windows.setExStyle",
                                                    "nav.create",
                                                    "nav.parseConfig",
                                                    "nav.start",
                                                    "nav.getLastError",
                                                    "nav.destroy",
                                                    "application.createHiddenMainForm",
                                                    "application.run",
                                                    "application.terminate"};
        std::vector<std::string> names;
        for (const auto& call : sim.calls().all()) {
            if (shown.count(call.name)) {
                names.push_back(call.name);
            }
        }
        return names;
    }

    SimPlatform sim;
    int factoryCalls = 0;
};

TEST_F(StartupTest, EveryWayOutRunsItsStepsInOrderAndReleasesTheMutex) {
    struct Case {
        Script script;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> head = {
        "application.initialize", "system.sleep", "system.createMutex",
        "windows.setExStyle",     "nav.create",   "nav.parseConfig"};
    const auto with = [&head](std::vector<std::string> tail) {
        std::vector<std::string> all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const Case cases[] = {
        {{"guide shown"},
         with({"nav.start", "nav.getLastError", "application.createHiddenMainForm",
               "application.run", "mutex.release", "nav.destroy", "mutex.close"})},
        {{"no guide", false},  // parseConfig false: end, no terminate needed
         with({"mutex.release", "nav.destroy", "mutex.close"})},
        {{"nothing to show", true, StartOutcome::LeavesError},
         with({"nav.start", "nav.getLastError", "application.terminate", "mutex.release",
               "nav.destroy", "mutex.close"})},
        {{"start raises", true, StartOutcome::Throws},
         with({"nav.start", "mutex.release", "nav.destroy", "mutex.close"})},
        {{"creation fails", true, StartOutcome::Shown, true},
         {"application.initialize", "system.sleep", "system.createMutex", "windows.setExStyle",
          "mutex.release", "mutex.close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.name);
        sim.calls().clear();
        EXPECT_EQ(run(c.script), 0);
        EXPECT_THAT(sequence(), ElementsAreArray(c.expected));
        EXPECT_EQ(sim.simSystem().mutexHandles(kSingleInstanceMutex), 0);
    }
}

TEST_F(StartupTest, StepsCarryTheirExactValues) {
    const Script script{"values"};
    ASSERT_EQ(run(script), 0);
    EXPECT_EQ(sim.calls().named("system.sleep").at(0).args, std::vector<std::int64_t>{3000});
    const auto mutex = sim.calls().named("system.createMutex").at(0);
    EXPECT_EQ(mutex.text, "TheVornDesktopNav");
    EXPECT_EQ(mutex.args, std::vector<std::int64_t>{1});  // initial ownership asked
    const auto exStyle = sim.calls().named("windows.setExStyle").at(0);
    EXPECT_EQ(exStyle.args, (std::vector<std::int64_t>{
                                static_cast<std::int64_t>(sim.application().handle()), 0x80}));
    EXPECT_EQ(sim.windows().exStyle(sim.application().handle()), 0x80u);
    EXPECT_EQ(sim.calls().named("nav.parseConfig").at(0).text, "|Guide\\DesktopIco.xml");
    EXPECT_EQ(factoryCalls, 1);
}

TEST_F(StartupTest, TheSleepComesFirstAndTakesThreeSecondsOfTheClock) {
    const Script script{"no guide", false};
    const std::uint64_t before = sim.now();
    run(script);
    EXPECT_GE(sim.now() - before, 3000u);
    EXPECT_LT(sim.calls().indexOf("system.sleep"), sim.calls().indexOf("system.createMutex"));
}

// A guide of desktop steps with no desktop yet looks for one every half second, for a minute at
// most; once it is there the guide is loaded again (its steps that must be found are looked for
// on it) and started; without it the guide starts all the same and finds nothing, as before.
TEST_F(StartupTest, ADesktopThatComesLateIsWaitedForAMinuteAtMost) {
    struct Case {
        Script script;
        std::size_t polls;
        std::size_t loads;
    };
    const Case cases[] = {
        {{"desktop there"}, 0, 1},
        {{"desktop after 8 s", true, StartOutcome::Shown, false, 16}, 16, 2},
        {{"no desktop", true, StartOutcome::LeavesError, false, -1}, 120, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.name);
        sim.calls().clear();
        EXPECT_EQ(run(c.script), 0);
        const auto sleeps = sim.calls().named("system.sleep");
        ASSERT_EQ(sleeps.size(), 1 + c.polls);
        for (std::size_t i = 1; i < sleeps.size(); ++i) {
            EXPECT_EQ(sleeps[i].args, std::vector<std::int64_t>{500});
        }
        EXPECT_EQ(sim.calls().count("nav.parseConfig"), c.loads);
        EXPECT_EQ(sim.calls().count("nav.start"), 1u);
        EXPECT_LT(sim.calls().indexOf("nav.parseConfig"), sim.calls().indexOf("nav.start"));
        EXPECT_EQ(sim.simSystem().mutexHandles(kSingleInstanceMutex), 0);
    }
}

TEST_F(StartupTest, TheMainFormIsHiddenAndZeroSizedWhileTheLoopRuns) {
    const Script script{"guide shown"};
    sim.simApplication().setRunLimit(60000);
    ASSERT_EQ(run(script), 0);
    // The loop ran until the session ended (the run limit stands for Windows ending it).
    EXPECT_TRUE(sim.simApplication().runHitLimit());
    const auto* form = sim.window(sim.simApplication().mainForm());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->visible);
    EXPECT_EQ(form->rect.width(), 0);
    EXPECT_EQ(form->rect.height(), 0);
    EXPECT_EQ(form->owner, sim.application().handle());
}

TEST_F(StartupTest, ASecondCopyEndsWithoutTouchingTheGuide) {
    // The first copy holds the mutex.
    auto first = sim.system().createMutex(kSingleInstanceMutex, true);
    ASSERT_FALSE(first->alreadyExisted());
    sim.simFiles().addFile("C:\\App\\Guide\\DesktopIco.xml", "<Guide ID=\"x\"/>");
    sim.calls().clear();
    const Script script{"second copy"};
    EXPECT_EQ(run(script), 0);
    EXPECT_THAT(sequence(),
                ElementsAreArray({"application.initialize", "system.sleep", "system.createMutex",
                                  "mutex.release", "application.terminate", "mutex.release",
                                  "mutex.close"}));
    EXPECT_EQ(factoryCalls, 0);
    EXPECT_EQ(sim.calls().count("windows.setExStyle"), 0u);
    for (const auto& call : sim.calls().all()) {
        EXPECT_NE(call.name.rfind("files.", 0), 0u) << call;
    }
    // The first copy still holds it.
    EXPECT_TRUE(sim.simSystem().mutexOwned(kSingleInstanceMutex));
    EXPECT_EQ(sim.simSystem().mutexHandles(kSingleInstanceMutex), 1);
}

TEST_F(StartupTest, WithTheRealNavigationObjectAndNoGuideTheProgramEndsSilently) {
    sim.calls().clear();
    EXPECT_EQ(runDesktopStartup(sim, funNavigationFactory()), 0);
    EXPECT_EQ(sim.calls().count("application.run"), 0u);
    EXPECT_EQ(sim.simSystem().mutexHandles(kSingleInstanceMutex), 0);
    EXPECT_FALSE(sim.simSystem().mutexOwned(kSingleInstanceMutex));
    // Nothing became visible.
    EXPECT_EQ(sim.calls().count("form.show"), 0u);
    for (platform::WindowHandle window : sim.desktop().zOrder()) {
        EXPECT_FALSE(sim.window(window)->visible) << sim.window(window)->className;
    }
}

}  // namespace
}  // namespace guide::app
