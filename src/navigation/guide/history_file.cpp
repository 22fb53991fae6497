#include "navigation/guide/history_file.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_set>

#include "navigation/guide/guide_file_names.h"
#include "text/ignore_case.h"

namespace guide::navigation {

THistoryFile::THistoryFile(platform::IProfileFiles& profiles, std::string file, std::string section,
                           platform::codepage::CodePage codePage)
    : Profiles(profiles),
      File(std::move(file)),
      Section(std::move(section)),
      Lead(text::LeadBytes::where([codePage](unsigned char byte) {
          return platform::codepage::isLeadByte(codePage, byte);
      })) {}

void THistoryFile::useFallback(std::string fallback, platform::IFiles& files) {
    Fallback = std::move(fallback);
    FallbackFiles = &files;
}

template <typename Write>
bool THistoryFile::writeEither(const Write& write) {
    if (write(File)) {
        WrittenTo = File;
        return true;
    }
    if (Fallback.empty()) {
        return false;
    }
    const std::string folder = folderOf(Fallback);
    if (!folder.empty() && !FallbackFiles->directoryExists(folder)) {
        FallbackFiles->createDirectory(folder);
    }
    if (!write(Fallback)) {
        return false;
    }
    WrittenTo = Fallback;
    return true;
}

void THistoryFile::read() {
    // Every key name: a large history must not show its later steps again. A key written again
    // and again is kept once, in its first spelling, so that what stays grows with the steps,
    // not with the lines: the names are visited one by one, never listed all at once.
    std::size_t lines = 0;
    // A deque does not move its strings when it grows, so the set may look at them.
    std::deque<std::string> distinct;
    std::unordered_set<std::string_view, text::HashIgnoreCase, text::EqualIgnoreCase> seen(
        0, text::HashIgnoreCase{Lead}, text::EqualIgnoreCase{Lead});
    const auto keep = [&](std::string_view name) {
        ++lines;
        if (!seen.contains(name)) {
            seen.insert(distinct.emplace_back(name));
        }
    };
    Profiles.forEachKeyName(File, Section, keep);
    const std::size_t linesBeside = lines;
    if (!Fallback.empty()) {
        Profiles.forEachKeyName(Fallback, Section, keep);
    }
    seen.clear();
    std::vector<std::string> keys(std::make_move_iterator(distinct.begin()),
                                  std::make_move_iterator(distinct.end()));
    distinct.clear();
    std::sort(keys.begin(), keys.end(), less());
    LinesRead = linesBeside;
    FallbackLinesRead = lines - linesBeside;
    Keys = std::move(keys);
}

bool THistoryFile::wasShown(const std::string& stepId) const {
    return std::binary_search(Keys.begin(), Keys.end(), stepId, less());
}

bool THistoryFile::record(const std::string& stepId) {
    return writeEither(
        [&](const std::string& file) { return Profiles.writeString(file, Section, stepId, "1"); });
}

bool THistoryFile::recordAll(const std::vector<std::string>& stepIds) {
    return writeEither([&](const std::string& file) { return recordAllIn(file, stepIds); });
}

bool THistoryFile::recordAllIn(const std::string& file, const std::vector<std::string>& stepIds) {
    std::set<std::string, text::LessIgnoreCase> present(less());
    Profiles.forEachKeyName(file, Section, [&](std::string_view name) {
        if (!present.contains(name)) {
            present.emplace(name);
        }
    });
    platform::IProfileFiles::Entries added;
    for (const std::string& id : stepIds) {
        if (present.insert(id).second) {
            added.emplace_back(id, "1");
        }
    }
    return added.empty() || Profiles.writeStrings(file, Section, added);
}

bool THistoryFile::canHold(std::string_view stepId) {
    // A key line that would read back as a comment, a section, another key or two lines.
    return !stepId.empty() && stepId.find_first_of("=\r\n") == std::string_view::npos &&
           stepId.front() != ';' && stepId.front() != '[';
}

bool THistoryFile::compact(const std::vector<std::string>& stepIds) {
    const bool beside = compactIn(File, LinesRead, stepIds);
    return compactIn(Fallback, FallbackLinesRead, stepIds) && beside;
}

bool THistoryFile::compactIn(const std::string& file, std::size_t lines,
                             const std::vector<std::string>& stepIds) {
    if (lines <= kCompactionThreshold) {
        return true;
    }
    std::vector<std::string> current = stepIds;
    std::sort(current.begin(), current.end(), less());
    platform::IProfileFiles::Entries kept;
    for (const std::string& key : Keys) {
        if (std::binary_search(current.begin(), current.end(), key, less())) {
            kept.emplace_back(key, "1");
        }
    }
    // One write replaces the section, so a failure leaves the old history whole.
    return Profiles.writeSection(file, Section, kept);
}

}  // namespace guide::navigation
