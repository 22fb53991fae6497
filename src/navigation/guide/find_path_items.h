// The items of a step's FindPath, as the guide writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace guide::navigation {

// The component names of a FindPath: items end at a comma or a blank (a code up to 32); an item
// that begins with a double quote runs to the closing one and may hold commas and blanks (two
// double quotes inside stand for one). Items are trimmed; empty ones are dropped.
std::vector<std::string> splitFindPath(std::string_view path);

}  // namespace guide::navigation
