#include "app/fun_navigation_startup.h"

#include <algorithm>

#include "navigation/f_FunctionNavigation.h"

namespace guide::app {

namespace {

class FunNavigationStartup final : public IStartupNavigation {
  public:
    explicit FunNavigationStartup(platform::IPlatform& platform) : navigation_(platform) {}
    bool parseConfig(const std::string& dir, const std::string& file) override {
        return navigation_.parseConfig(dir, file);
    }
    bool waitsForDesktop() override {
        const navigation::TGuide& guide = navigation_.guide();
        const auto& steps = guide.steps();
        const bool desktopSteps = std::any_of(steps.begin(), steps.end(), [](const auto& step) {
            return !step->DesktopIcoNav.empty();
        });
        const bool leftOut =
            std::any_of(guide.stepOutcomes().begin(), guide.stepOutcomes().end(),
                        [](const navigation::TStepOutcome& outcome) {
                            return outcome.Fate == navigation::TStepFate::TargetNotFound;
                        });
        if (!desktopSteps && !leftOut) {
            return false;
        }
        if (navigation_.locator().findDesktopListView() == platform::kNoWindow) {
            return true;
        }
        // A shell fills its list view after making it: the desktop is there once an icon of the
        // guide is.
        return desktopSteps && std::none_of(steps.begin(), steps.end(), [this](const auto& step) {
                   platform::Rect icon;
                   return !step->DesktopIcoNav.empty() &&
                          navigation_.locator().locateIcon(step->DesktopIcoNav, icon);
               });
    }
    void start() override { navigation_.start(); }
    std::string getLastError() override { return navigation_.getLastError(); }

  private:
    navigation::TFunNavigation navigation_;
};

}  // namespace

NavigationFactory funNavigationFactory() {
    return [](platform::IPlatform& platform) -> std::unique_ptr<IStartupNavigation> {
        return std::make_unique<FunNavigationStartup>(platform);
    };
}

}  // namespace guide::app
