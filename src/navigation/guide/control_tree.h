// The tree of a host's named windows as the diagnostics window saves it, so that name paths can
// be checked (guide-check --controls) and steps placed (guide-preview --controls) without the
// host running. The file is XML:
//   <HostWindows>
//     <Window Name="Form1" Class="TForm1" X="100" Y="80" Width="640" Height="480">
//       <Window Name="Panel1" Class="TPanel" .../>
// one "Window" per form of the host and, inside, per control with a window of its own, in the
// order of each child list; X and Y are screen pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace guide::navigation {

struct TControlNode {
    std::string Name;
    std::string ClassName;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<TControlNode> Children;
};

// The forms of a saved tree. Raises the XML library's error on text that is not XML; elements
// other than "Window" are skipped.
std::vector<TControlNode> readControlTree(const std::string& xmlText);
// The forms of a saved file; empty when they were read, else what is wrong, naming the file as
// `shownName` (with the line and column of an XML error).
std::string readControlTreeFile(const platform::IFiles& files, const std::string& file,
                                const std::string& shownName, std::vector<TControlNode>& forms);
// The text of the file, in UTF-8, from names in the internal code page.
std::string writeControlTree(const std::vector<TControlNode>& forms);

// The first control named exactly so below parent, depth first in the order of each child list.
const TControlNode* findControl(const TControlNode& parent, const std::string& name);

// What a name path names in the tree, as the program finds it: the first form named by the first
// item (the form for one item), then inside it the control named by the last item, or failing
// that by the one before, down to the second. Null when nothing is found.
const TControlNode* findPathInTree(const std::vector<TControlNode>& forms,
                                   const std::vector<std::string>& items);

// The names of the tree (of one form, or of all forms) nearest to a misspelt one: at most
// `count`, nearest first, only those a few letters away.
std::vector<std::string> nearestNames(const std::vector<TControlNode>& forms,
                                      const std::string& name, std::size_t count = 3);

}  // namespace guide::navigation
