// A locator over the simulated shell, with a state of its own so that cases do not share the
// process-wide caches; every case ends with no remote block and no process handle left open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/desktop_icon_locator.h"
#include "platform/sim/shell.h"

namespace guide::desktop::test {

using platform::Rect;
using platform::WindowHandle;
using platform::sim::SimListItem;

// Icons in a column, 90 pixels apart, as the shell arranges a new desktop.
inline Rect iconBounds(int index) {
    return Rect{20, 10 + index * 90, 95, 80 + index * 90};
}

inline std::vector<SimListItem> icons(const std::vector<std::string>& captions) {
    std::vector<SimListItem> made;
    for (const std::string& caption : captions) {
        made.push_back(SimListItem{caption, iconBounds(static_cast<int>(made.size()))});
    }
    return made;
}

class SimShellTest : public ::testing::Test {
  protected:
    void TearDown() override {
        EXPECT_EQ(shell.liveBlocks(), 0u);
        EXPECT_EQ(shell.openHandles(), 0);
    }

    std::size_t messagesSent() const { return desktop.calls.count("shell.sendMessage"); }

    platform::sim::SimDesktop desktop;
    platform::sim::SimShell shell{desktop};
    TLocatorState state;
    TDesktopIconLocator locator{shell, state};
};

}  // namespace guide::desktop::test
