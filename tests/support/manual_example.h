// The complete example guide of docs/guide-format.md, between its markers; empty when the manual
// has none, which the tests that take it fail on.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace guide::test {

inline std::string manualExample() {
    std::ifstream in(std::string(GUIDE_SOURCE_DIR) + "/docs/guide-format.md", std::ios::binary);
    const std::string manual((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    const std::string begin = "<!-- example: begin -->\n```xml\n";
    const std::size_t start = manual.find(begin);
    const std::size_t end = manual.find("```\n<!-- example: end -->");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        return "";
    }
    return manual.substr(start + begin.size(), end - start - begin.size());
}

}  // namespace guide::test
