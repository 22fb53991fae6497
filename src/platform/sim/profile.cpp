#include "platform/sim/profile.h"

#include <algorithm>

namespace guide::platform::sim {

const ini::IniDocument* SimProfileFiles::find(const std::string& file) const {
    const auto it = files_.find(file);
    return it == files_.end() ? nullptr : &it->second;
}

std::string SimProfileFiles::readString(const std::string& file, const std::string& section,
                                        const std::string& key,
                                        const std::string& defaultValue) const {
    const ini::IniDocument* doc = find(file);
    return doc ? doc->value(section, key).value_or(defaultValue) : defaultValue;
}

bool SimProfileFiles::writeString(const std::string& file, const std::string& section,
                                  const std::string& key, const std::string& value) {
    if (writesFail_ || !ini::isWritableSection(section) || !ini::isWritableKey(key) ||
        !ini::isWritableValue(value)) {
        return false;
    }
    files_[file].setValue(section, key, value);
    return true;
}

std::vector<std::string> SimProfileFiles::keyNames(const std::string& file,
                                                   const std::string& section) const {
    const ini::IniDocument* doc = find(file);
    return doc ? doc->keyNames(section) : std::vector<std::string>{};
}

std::vector<std::string> SimProfileFiles::sectionNames(const std::string& file) const {
    const ini::IniDocument* doc = find(file);
    return doc ? doc->sectionNames() : std::vector<std::string>{};
}

bool SimProfileFiles::writeSection(const std::string& file, const std::string& section,
                                   const Entries& entries) {
    const bool writable = std::all_of(entries.begin(), entries.end(), [](const auto& e) {
        return ini::isWritableKey(e.first) && ini::isWritableValue(e.second);
    });
    if (writesFail_ || !writable || !ini::isWritableSection(section)) {
        return false;
    }
    files_[file].replaceSection(section, entries);
    return true;
}

bool SimProfileFiles::eraseSection(const std::string& file, const std::string& section) {
    const auto it = files_.find(file);
    if (it == files_.end()) {
        return true;
    }
    if (writesFail_) {
        return false;
    }
    it->second.eraseSection(section);
    return true;
}

std::optional<std::string> SimProfileFiles::fileText(const std::string& file) const {
    const ini::IniDocument* doc = find(file);
    return doc ? std::optional<std::string>(doc->text()) : std::nullopt;
}

void SimProfileFiles::setFileText(const std::string& file, const std::string& text) {
    files_.insert_or_assign(file, ini::IniDocument::parse(text));
}

void SimProfileFiles::removeFile(const std::string& file) {
    files_.erase(file);
}

}  // namespace guide::platform::sim
