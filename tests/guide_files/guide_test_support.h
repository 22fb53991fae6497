// A navigation object on the simulated desktop with its log collected, and guide texts to put
// into the simulated files.
#pragma once

#include <string>
#include <vector>

#include "navigation/f_FunctionNavigation.h"
#include "platform/sim/backend.h"

namespace guide::navigation::testing {

// A text of the system's own (UTF-8 in the sources) in the internal code page.
std::string msg(const std::string& utf8);

// The content of a file below tests/.
std::string testData(const std::string& relative);

// A platform that is the simulated one, except for the profile files it is given.
class ProfilePlatform final : public platform::IPlatform {
  public:
    ProfilePlatform(platform::sim::SimPlatform& sim, platform::IProfileFiles& profiles)
        : sim_(sim), profiles_(profiles) {}
    platform::IApplication& application() override { return sim_.application(); }
    platform::ITimers& timers() override { return sim_.timers(); }
    platform::ISystem& system() override { return sim_.system(); }
    platform::IFiles& files() override { return sim_.files(); }
    platform::IProfileFiles& profiles() override { return profiles_; }
    platform::IFontFamilies& fontFamilies() override { return sim_.fontFamilies(); }
    platform::IWindows& windows() override { return sim_.windows(); }
    platform::IForms& forms() override { return sim_.forms(); }
    platform::IHostScreen& screen() override { return sim_.screen(); }
    platform::IShell& shell() override { return sim_.shell(); }

  private:
    platform::sim::SimPlatform& sim_;
    platform::IProfileFiles& profiles_;
};

// The program lives in C:\App\; guides go to C:\App\Guide\.
class GuideFixture {
  public:
    explicit GuideFixture(platform::IPlatform* platform = nullptr);
    platform::sim::SimPlatform sim;
    TFunNavigation& nav() { return *nav_; }
    std::vector<std::string> logs;

    // Puts a guide file below C:\App\Guide\ and answers its full name.
    std::string addGuide(const std::string& leaf, const std::string& text);
    // The pictures a face may name, below C:\App\Guide\Image\.
    void addPictures(const std::vector<std::string>& leaves);
    bool logged(const std::string& text) const;

  private:
    std::unique_ptr<TFunNavigation> nav_;
};

// A guide with one form "F" and the given steps inside "GuideSteps".
std::string guideWithSteps(const std::string& steps, const std::string& id = "G");

}  // namespace guide::navigation::testing
