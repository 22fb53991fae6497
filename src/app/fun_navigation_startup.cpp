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
        const bool desktopSteps =
            std::any_of(guide.steps().begin(), guide.steps().end(),
                        [](const auto& step) { return !step->DesktopIcoNav.empty(); }) ||
            std::any_of(guide.stepOutcomes().begin(), guide.stepOutcomes().end(),
                        [](const navigation::TStepOutcome& outcome) {
                            return outcome.Fate == navigation::TStepFate::TargetNotFound;
                        });
        return desktopSteps && navigation_.locator().findDesktopListView() == platform::kNoWindow;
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
