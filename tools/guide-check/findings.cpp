#include "findings.h"

#include <algorithm>

namespace guide::check {

int TFindings::problems() const {
    return static_cast<int>(
        std::count_if(list_.begin(), list_.end(), [](const TFinding& f) { return f.problem; }));
}

void TFindings::print(std::ostream& out, const std::string& file) const {
    std::vector<TFinding> sorted = list_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TFinding& a, const TFinding& b) {
        return std::pair(a.at.line, a.at.column) < std::pair(b.at.line, b.at.column);
    });
    for (const TFinding& finding : sorted) {
        out << file;
        if (finding.at.Known()) {
            out << ":" << finding.at.line << ":" << finding.at.column;
        }
        out << (finding.problem ? ": problem: " : ": info: ") << finding.text << "\n";
    }
}

}  // namespace guide::check
