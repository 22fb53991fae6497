#include "app/desktop_startup.h"

namespace guide::app {

namespace {

// Looks for the desktop until it is there or the wait is over; true when it came.
bool waitForDesktop(platform::ISystem& system, IStartupNavigation& navigation) {
    for (std::uint32_t waited = 0; waited < kDesktopWaitMs; waited += kDesktopPollMs) {
        system.sleep(kDesktopPollMs);
        if (!navigation.waitsForDesktop()) {
            return true;
        }
    }
    return false;
}

// Steps 4 to 10: everything that happens while the single-instance mutex is held. The navigation
// object goes to the caller, so that it outlives the release of the mutex.
void runHoldingMutex(platform::IPlatform& platform, platform::INamedMutex& mutex,
                     const NavigationFactory& makeNavigation,
                     std::unique_ptr<IStartupNavigation>& navigation) {
    platform::IApplication& application = platform.application();
    if (mutex.alreadyExisted()) {
        // Another copy is running: end without showing or reading anything.
        mutex.release();
        application.terminate();
        return;
    }
    // Exactly this bit: no taskbar button for the program.
    platform.windows().setExStyle(application.handle(), platform::style::kExToolWindow);
    if (!navigation) {
        navigation = makeNavigation(platform);
    }
    if (!navigation->parseConfig("", kDesktopGuideFile)) {
        return;
    }
    // Loaded again once the desktop is there, so that steps which must be found are looked for
    // on it.
    if (navigation->waitsForDesktop() && waitForDesktop(platform.system(), *navigation) &&
        !navigation->parseConfig("", kDesktopGuideFile)) {
        return;
    }
    navigation->start();
    if (!navigation->getLastError().empty()) {
        // Nothing is on screen.
        application.terminate();
        return;
    }
    application.createHiddenMainForm();
    application.run();
}

}  // namespace

int runDesktopStartup(platform::IPlatform& platform,
                      const NavigationFactory& makeNavigation) noexcept {
    // The mutex handle stays open until the end, after the navigation object is gone; only its
    // ownership is given up when the sequence is left.
    std::unique_ptr<platform::INamedMutex> mutex;
    std::unique_ptr<IStartupNavigation> navigation;
    try {
        platform.application().initialize();
        // Unconditionally, and before the single-instance check: the desktop settles first.
        platform.system().sleep(kSettleDelayMs);
        try {
            mutex = platform.system().createMutex(kSingleInstanceMutex, true);
            runHoldingMutex(platform, *mutex, makeNavigation, navigation);
        } catch (...) {
            // Start-up shows no failure; the program ends.
        }
        if (mutex) {
            mutex->release();
        }
        navigation.reset();
    } catch (...) {
        // As above: silent.
    }
    return 0;
}

}  // namespace guide::app
