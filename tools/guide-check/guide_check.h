// guide-check GUIDE.xml [--history FILE]: loads the guide as the program would (the history is
// only read) and prints, for a person, what it found: the log of the load, the guide ID, each
// face with the pictures it resolved, each step that would be shown, the steps left out and
// why, problems worth fixing, and the last error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace guide::check {

// 0 when the guide loads and has steps to show, 1 otherwise (also for wrong arguments).
int runGuideCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace guide::check
