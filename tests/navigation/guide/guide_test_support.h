// A loaded guide on the simulated files, with its log collected, and guide texts to put into
// the simulated files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "navigation/guide/guide.h"
#include "platform/sim/backend.h"

namespace guide::navigation::testing {

// A text of the system's own (UTF-8 in the sources) in the internal code page.
std::string msg(const std::string& utf8);

// The content of a file below tests/.
std::string testData(const std::string& relative);

// The program lives in C:\App\; guides go to C:\App\Guide\.
class GuideFixture {
  public:
    // The history goes to the given profile files, or to the simulated ones.
    explicit GuideFixture(platform::IProfileFiles* profiles = nullptr);
    platform::sim::SimPlatform sim;
    TReporter reporter;
    TGuide& guide() { return *guide_; }
    const std::string& lastError() const { return reporter.lastError(); }
    std::vector<std::string> logs;

    // Puts a guide file below C:\App\Guide\ and answers its full name.
    std::string addGuide(const std::string& leaf, const std::string& text);
    // The pictures a face may name, below C:\App\Guide\Image\.
    void addPictures(const std::vector<std::string>& leaves);
    bool logged(const std::string& text) const;

  private:
    std::unique_ptr<TGuide> guide_;
};

// A guide with one form "F" and the given steps inside "GuideSteps".
std::string guideWithSteps(const std::string& steps, const std::string& id = "G");

// The IDs of the loaded steps, in order.
std::vector<std::string> stepIds(const TGuide& guide);

}  // namespace guide::navigation::testing
