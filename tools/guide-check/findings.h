// What guide-check found for the author to fix (problems) or to know (information), each with
// the place in the guide file where it was found, printed as compilers print theirs:
// "file:line:column: problem: text".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "xml/xml.h"

namespace guide::check {

struct TFinding {
    xml::TXmlPosition at;  // unknown for what has no place in the file
    bool problem = true;
    std::string text;
};

class TFindings {
  public:
    void problem(const xml::TXmlPosition& at, std::string text) {
        list_.push_back({at, true, std::move(text)});
    }
    void info(const xml::TXmlPosition& at, std::string text) {
        list_.push_back({at, false, std::move(text)});
    }
    int problems() const;
    // Every finding in the order of the file (those without a place first), as "file:line:
    // column: problem: text" lines; `file` is the guide's name as this system writes it.
    void print(std::ostream& out, const std::string& file) const;

  private:
    std::vector<TFinding> list_;
};

}  // namespace guide::check
