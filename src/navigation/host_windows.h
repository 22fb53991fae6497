// The host's whole tree of named windows, as the diagnostics window saves it (F6) for the tools
// that check and preview a guide without the host: every form of the screen and, inside, every
// control, with its name, class name and bounds on the screen. Controls without a window of
// their own are listed but not searched inside, as the FindPath search does.
#pragma once

#include <string>
#include <vector>

#include "navigation/guide/control_tree.h"
#include "platform/host.h"

namespace guide::navigation {

std::vector<TControlNode> hostWindowTree(const platform::IHostScreen& screen);

// Where the diagnostics window saves it: beside the loaded guide, or below the program's folder
// when no guide is loaded.
std::string hostWindowsFile(const std::string& guideFile, const std::string& appDir);

}  // namespace guide::navigation
