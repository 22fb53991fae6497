// The names nearest to a misspelt one, for messages that suggest what was meant: letters compare
// without regard to case, and only names a few edits away count.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "text/ignore_case.h"

namespace guide::text {

// Insertions, deletions and replacements that turn one name into the other.
inline std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = foldAsciiCase(a[i - 1]) == foldAsciiCase(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// At most `count` of the candidates, nearest first (then in their order), at most two edits away
// or a third of the name's length.
template <typename Names>
std::vector<std::string> nearestNames(const Names& candidates, const std::string& name,
                                      std::size_t count = 3) {
    std::vector<std::pair<std::size_t, std::string>> near;
    const std::size_t allowed = std::max<std::size_t>(2, name.size() / 3);
    for (const auto& candidate : candidates) {
        const std::size_t distance = editDistance(name, std::string(candidate));
        if (distance <= allowed) {
            near.emplace_back(distance, std::string(candidate));
        }
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> result;
    for (std::size_t i = 0; i < near.size() && i < count; ++i) {
        result.push_back(near[i].second);
    }
    return result;
}

}  // namespace guide::text
