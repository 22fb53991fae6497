// Helpers of the XML tests: the internal code page for one test, fixture files, error messages.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/codepage.h"
#include "support/internal_code_page.h"
#include "xml/xml.h"

namespace guide::xml::test {

using ::guide::test::InternalCodePage;

inline std::string dataPath(const std::string& name) {
    return std::string(GUIDE_TEST_DATA) + "/xml/data/" + name;
}

inline std::string readData(const std::string& name) {
    std::ifstream in(dataPath(name), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The library's message for what the action raises, or "(no error)".
inline std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EXmlError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace guide::xml::test
