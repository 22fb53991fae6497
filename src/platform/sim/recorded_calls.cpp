// The services whose stores live elsewhere in the sim, put into the call log on the way.
#include "platform/sim/backend.h"

namespace guide::platform::sim {

namespace {

// File, section and key, as one text.
std::string where(const std::string& file, const std::string& section,
                  const std::string& key = {}) {
    return file + "|" + section + (key.empty() ? "" : "|" + key);
}

}  // namespace

bool SimRecordedProfiles::writeString(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& value) {
    desktop_.calls.record("profiles.writeString", {}, where(file, section, key) + "=" + value);
    return store_.writeString(file, section, key, value);
}

bool SimRecordedProfiles::writeStrings(const std::string& file, const std::string& section,
                                       const Entries& entries) {
    desktop_.calls.record("profiles.writeStrings", {n(entries.size())}, where(file, section));
    return store_.writeStrings(file, section, entries);
}

void SimRecordedProfiles::forEachKeyName(const std::string& file, const std::string& section,
                                         const NameVisitor& visit) const {
    desktop_.calls.record("profiles.forEachKeyName", {}, where(file, section));
    store_.forEachKeyName(file, section, visit);
}

bool SimRecordedProfiles::writeSection(const std::string& file, const std::string& section,
                                       const Entries& entries) {
    desktop_.calls.record("profiles.writeSection", {n(entries.size())}, where(file, section));
    return store_.writeSection(file, section, entries);
}

std::vector<std::string> SimRecordedFontFamilies::families() const {
    desktop_.calls.record("fontFamilies.families");
    return list_.families();
}

}  // namespace guide::platform::sim
