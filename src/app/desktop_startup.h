// The start-up sequence of the desktop program: wait for the desktop to settle, make sure this is
// the only copy, load the desktop guide (waiting up to a minute for a desktop that comes late to a
// guide of desktop steps), start it, then idle in the message loop until the guide ends the
// program. It runs over any platform, so tests drive it on the simulated one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace guide::app {

constexpr std::uint32_t kSettleDelayMs = 3000;
constexpr const char* kSingleInstanceMutex = "TheVornDesktopNav";
constexpr const char* kDesktopGuideFile = "Guide\\DesktopIco.xml";
// At logon the shell's desktop may come well after the program: a guide of desktop steps looks for
// it this long, this often.
constexpr std::uint32_t kDesktopWaitMs = 60000;
constexpr std::uint32_t kDesktopPollMs = 500;

// What start-up asks of the navigation object.
class IStartupNavigation {
  public:
    virtual ~IStartupNavigation() = default;
    virtual bool parseConfig(const std::string& dir, const std::string& file) = 0;
    // The loaded guide has desktop steps (or steps left out because their target was missing)
    // and there is no desktop list view to show them on yet, or none of their icons in it.
    virtual bool waitsForDesktop() = 0;
    virtual void start() = 0;
    virtual std::string getLastError() = 0;
};

// Creates the one navigation object of the process, on the platform given.
using NavigationFactory =
    std::function<std::unique_ptr<IStartupNavigation>(platform::IPlatform& platform)>;

// Runs the whole sequence and answers the program's exit code, which is 0 on every way out:
// failures end the program silently.
int runDesktopStartup(platform::IPlatform& platform,
                      const NavigationFactory& makeNavigation) noexcept;

}  // namespace guide::app
