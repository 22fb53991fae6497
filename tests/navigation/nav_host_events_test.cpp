// A host's handlers may do anything to the object while they run: every operation, called from
// inside every event, frees nothing the event is running on (the sanitizer build checks), and
// the object goes on working afterwards.
#include <functional>
#include <memory>

#include "nav_sequencing_fixture.h"

namespace guide::navigation::testing {
namespace {

const std::string kFace = form("F", {"ACNext", "ACOpenWeb", "Print"});

std::string steps() {
    return "<Step ID=\"A\" FormID=\"F\" FindPath=\"Form1,Button1\">"
           "<Content Title=\"A\" URL=\"https://example.com/a\">a</Content></Step>"
           "<Step ID=\"B\" FormID=\"F\" FindPath=\"Form1,Edit1\"><Content Title=\"B\"/></Step>";
}

// What the open-web handler, a plain function, runs.
std::function<void()> insideOpenWeb;
void openWeb(TFunNavigation*, const std::string& url, std::string& text) {
    EXPECT_EQ(url, "https://example.com/a");
    text = "the handler's own";
    if (insideOpenWeb) {
        insideOpenWeb();
        EXPECT_EQ(url, "https://example.com/a") << "the URL outlives what the handler did";
    }
}

enum class TEvent { OpenWeb, ShowFilter, ClickHandler, ButtonOwnClick };

struct TOperation {
    const char* name;
    std::function<void(TFunNavigation& nav, platform::IHostForm* host)> run;
};

const std::vector<TOperation>& operations();

class HostEventsTest : public SequencingTest,
                       public ::testing::WithParamInterface<std::tuple<TEvent, int>> {
  protected:
    // The event comes (a filter once per button); the operation runs inside its first call.
    void trigger(TEvent event, const std::function<void()>& operation) {
        // Shared: a handler the object keeps may come again after this.
        const auto calls = std::make_shared<int>(0);
        const auto once = [calls, operation] {
            if (++*calls == 1) {
                operation();
            }
        };
        switch (event) {
            case TEvent::OpenWeb:
                insideOpenWeb = once;
                nav->setOnOpenWeb(openWeb);
                press("ACOpenWeb");
                insideOpenWeb = nullptr;
                break;
            case TEvent::ShowFilter:
                nav->setOnButtonShow([once](const std::string& action, std::string& caption) {
                    caption = action + "!";
                    once();
                    return true;
                });
                nav->refresh();
                break;
            case TEvent::ClickHandler:
                nav->setOnButtonClick([once](TFunNavigation&, const std::string& action,
                                             const std::string&, std::string&) {
                    EXPECT_EQ(action, "Print");
                    once();
                    EXPECT_EQ(action, "Print") << "the action outlives what the handler did";
                });
                press("Print");
                break;
            case TEvent::ButtonOwnClick: {
                TButtonParams mine;
                mine.Action = "Mine";
                mine.Caption = "Mine";
                mine.OnClick = [once](TFunNavigation&, const std::string& action,
                                      const std::string&, std::string&) {
                    once();
                    EXPECT_EQ(action, "Mine");
                };
                ASSERT_TRUE(nav->addButton(mine));
                nav->refresh();
                press("Mine");
                break;
            }
        }
        EXPECT_GE(*calls, 1) << "the event came";  // the filter comes once per button
    }
};

const std::vector<TOperation>& operations() {
    using Nav = TFunNavigation;
    using Form = platform::IHostForm;
    static const std::vector<TOperation> all = {
        {"stop", [](Nav& nav, Form*) { nav.stop(); }},
        {"parseConfig", [](Nav& nav, Form*) { nav.parseConfig("", "Guide\\G.xml"); }},
        {"loadStepsXml",
         [](Nav& nav, Form*) {
             std::int32_t count = 0;
             nav.loadStepsXml(
                 "<Guide><GuideSteps><Step ID=\"C\" FormID=\"F\"/></GuideSteps></Guide>", count);
         }},
        {"clearButtons", [](Nav& nav, Form*) { nav.clearButtons(); }},
        {"addButton",
         [](Nav& nav, Form*) {
             for (int i = 0; i < 20; ++i) {
                 TButtonParams more;
                 more.Action = "More" + std::to_string(i);
                 nav.addButton(more);
             }
         }},
        {"setOnButtonShow", [](Nav& nav, Form*) { nav.setOnButtonShow(nullptr); }},
        {"setOnButtonClick", [](Nav& nav, Form*) { nav.setOnButtonClick(nullptr); }},
        {"setOnOpenWeb", [](Nav& nav, Form*) { nav.setOnOpenWeb(nullptr); }},
        {"next", [](Nav& nav, Form*) { nav.next(); }},
        {"previous", [](Nav& nav, Form*) { nav.previous(); }},
        {"refresh", [](Nav& nav, Form*) { nav.refresh(); }},
        {"startOnForm", [](Nav& nav, Form* host) { nav.startOnForm(host); }},
    };
    return all;
}

TEST_P(HostEventsTest, AnyOperationInsideAnEventIsSafe) {
    const auto [event, index] = GetParam();
    const TOperation& operation = operations()[static_cast<std::size_t>(index)];
    SCOPED_TRACE(operation.name);
    ASSERT_TRUE(load(kFace, steps()));
    nav->startOnForm(host);
    ASSERT_EQ(current(), "A");
    trigger(event, [this, &operation] { operation.run(*nav, host); });
    nav->refresh();

    // The object goes on: a guide loads and shows again.
    nav->stop();
    nav->setOnButtonShow(nullptr);
    nav->setOnButtonClick(nullptr);
    sim.simProfiles().removeFile("C:\\App\\Guide\\G.His");
    ASSERT_TRUE(load(kFace, steps()));
    nav->startOnForm(host);
    EXPECT_EQ(current(), "A");
    EXPECT_TRUE(nav->window().showing());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<TEvent, int>>& info) {
    static const char* events[] = {"OpenWeb", "ShowFilter", "ClickHandler", "ButtonOwnClick"};
    const auto [event, index] = info.param;
    return std::string(events[static_cast<int>(event)]) + "_" +
           operations()[static_cast<std::size_t>(index)].name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryEventEveryOperation, HostEventsTest,
    ::testing::Combine(::testing::Values(TEvent::OpenWeb, TEvent::ShowFilter, TEvent::ClickHandler,
                                         TEvent::ButtonOwnClick),
                       ::testing::Range(0, static_cast<int>(operations().size()))),
    caseName);

}  // namespace
}  // namespace guide::navigation::testing
