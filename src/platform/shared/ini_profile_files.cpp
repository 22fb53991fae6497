#include "platform/shared/ini_profile_files.h"

#include <algorithm>
#include <iterator>

#include "platform/codepage.h"

namespace guide::platform::ini {
namespace {

bool writableEntry(const std::pair<std::string, std::string>& entry) {
    return isWritableKey(entry.first) && isWritableValue(entry.second);
}

bool writableEntries(const IProfileFiles::Entries& entries) {
    return std::all_of(entries.begin(), entries.end(), writableEntry);
}

}  // namespace

text::LeadBytes IniProfileFiles::leadBytes() {
    // Read at every call: the internal code page may be set after the store is made.
    const codepage::CodePage codePage = codepage::internalCodePage();
    return text::LeadBytes::where(
        [codePage](unsigned char byte) { return codepage::isLeadByte(codePage, byte); });
}

template <typename Edit>
bool IniProfileFiles::change(const std::string& file, Edit edit) {
    IniDocument doc(leadBytes());
    if (read(file, doc) == ReadResult::Unreadable) {
        return false;
    }
    edit(doc);
    return store(file, doc);
}

bool IniProfileFiles::writeString(const std::string& file, const std::string& section,
                                  const std::string& key, const std::string& value) {
    if (!isWritableSection(section) || !isWritableKey(key) || !isWritableValue(value)) {
        return false;
    }
    return change(file, [&](IniDocument& doc) { doc.setValue(section, key, value); });
}

bool IniProfileFiles::writeStrings(const std::string& file, const std::string& section,
                                   const Entries& entries) {
    if (!isWritableSection(section)) {
        return false;
    }
    Entries writable;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(writable), writableEntry);
    const bool all = writable.size() == entries.size();
    if (writable.empty()) {
        return all;
    }
    return change(file, [&](IniDocument& doc) { doc.setValues(section, writable); }) && all;
}

bool IniProfileFiles::writeSection(const std::string& file, const std::string& section,
                                   const Entries& entries) {
    if (!isWritableSection(section) || !writableEntries(entries)) {
        return false;
    }
    return change(file, [&](IniDocument& doc) { doc.replaceSection(section, entries); });
}

}  // namespace guide::platform::ini
