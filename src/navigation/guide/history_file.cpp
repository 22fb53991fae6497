#include "navigation/guide/history_file.h"

#include <algorithm>
#include <set>

#include "text/ignore_case.h"

namespace guide::navigation {

THistoryFile::THistoryFile(platform::IProfileFiles& profiles, std::string file, std::string section)
    : profiles_(profiles), file_(std::move(file)), section_(std::move(section)) {}

void THistoryFile::read() {
    // Every key name: a large history must not show its later steps again.
    keys_ = profiles_.keyNames(file_, section_);
    std::sort(keys_.begin(), keys_.end(), text::LessIgnoreCase{});
}

bool THistoryFile::wasShown(const std::string& stepId) const {
    return std::binary_search(keys_.begin(), keys_.end(), stepId, text::LessIgnoreCase{});
}

bool THistoryFile::record(const std::string& stepId) {
    return profiles_.writeString(file_, section_, stepId, "1");
}

bool THistoryFile::recordAll(const std::vector<std::string>& stepIds) {
    std::set<std::string, text::LessIgnoreCase> present;
    platform::IProfileFiles::Entries entries;
    for (const std::string& name : profiles_.keyNames(file_, section_)) {
        if (present.insert(name).second) {
            entries.emplace_back(name, "1");
        }
    }
    std::vector<std::string> added;
    for (const std::string& id : stepIds) {
        if (present.insert(id).second) {
            entries.emplace_back(id, "1");
            added.push_back(id);
        }
    }
    if (added.empty() || profiles_.writeSection(file_, section_, entries)) {
        return true;
    }
    bool written = true;
    for (const std::string& id : added) {
        written = record(id) && written;
    }
    return written;
}

bool THistoryFile::compact(const std::vector<std::string>& stepIds) {
    if (keys_.size() <= kCompactionThreshold) {
        return true;
    }
    std::vector<std::string> current = stepIds;
    std::sort(current.begin(), current.end(), text::LessIgnoreCase{});
    platform::IProfileFiles::Entries kept;
    for (const std::string& key : keys_) {
        if (std::binary_search(current.begin(), current.end(), key, text::LessIgnoreCase{})) {
            kept.emplace_back(key, "1");
        }
    }
    // One write replaces the section, so a failure leaves the old history whole.
    return profiles_.writeSection(file_, section_, kept);
}

}  // namespace guide::navigation
