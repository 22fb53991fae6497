// The verbs of xmltool: each takes the arguments after its name and returns the exit code.
#pragma once

#include <string>
#include <vector>

namespace guide::xmltool {

using Arguments = std::vector<std::string>;

// xmltool dump FILE: the tree of the file in the canonical dump form.
int dumpVerb(const Arguments& arguments);

}  // namespace guide::xmltool
