// The start-up sequence of the desktop program: wait for the desktop to settle, make sure this is
// the only copy, load and start the desktop guide, then idle in the message loop until the guide
// ends the program. It runs over any platform, so tests drive it on the simulated one.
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

// What start-up asks of the navigation object.
class IStartupNavigation {
  public:
    virtual ~IStartupNavigation() = default;
    virtual bool parseConfig(const std::string& dir, const std::string& file) = 0;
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
