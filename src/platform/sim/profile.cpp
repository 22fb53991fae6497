#include "platform/sim/profile.h"

namespace guide::platform::sim {

SimProfileFiles::ReadResult SimProfileFiles::read(const std::string& file,
                                                  ini::IniDocument& doc) const {
    const auto it = files_.find(file);
    if (it == files_.end()) {
        return ReadResult::Missing;
    }
    doc = it->second;
    return ReadResult::Read;
}

void SimProfileFiles::forEachKeyName(const std::string& file, const std::string& section,
                                     const NameVisitor& visit) const {
    if (const auto it = files_.find(file); it != files_.end()) {
        it->second.forEachKeyName(section, visit);
    }
}

bool SimProfileFiles::store(const std::string& file, const ini::IniDocument& doc) {
    if (writesFail_ ||
        (!unwritableFolder_.empty() && file.size() > unwritableFolder_.size() &&
         text::EqualIgnoreCase{}(std::string_view(file).substr(0, unwritableFolder_.size()),
                                 unwritableFolder_))) {
        return false;
    }
    files_.insert_or_assign(file, doc);
    return true;
}

std::optional<std::string> SimProfileFiles::fileText(const std::string& file) const {
    const auto it = files_.find(file);
    return it == files_.end() ? std::nullopt : std::optional<std::string>(it->second.text());
}

ini::IniDocument SimProfileFiles::document(const std::string& file) const {
    const auto it = files_.find(file);
    return it == files_.end() ? ini::IniDocument(leadBytes()) : it->second;
}

void SimProfileFiles::setFileText(const std::string& file, const std::string& text) {
    files_.insert_or_assign(file, ini::IniDocument::parse(text, leadBytes()));
}

void SimProfileFiles::removeFile(const std::string& file) {
    files_.erase(file);
}

}  // namespace guide::platform::sim
