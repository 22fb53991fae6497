#include "platform/posix/profile.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/ini/ini_document.h"
#include "platform/posix/native_path.h"

namespace guide::platform {

std::unique_ptr<IProfileFiles> createNativeProfileFiles() {
    return std::make_unique<posix::PosixProfileFiles>();
}

namespace posix {
namespace {

using ini::IniDocument;

// A missing or unreadable file reads as an empty one, as Windows reads it.
IniDocument load(const std::string& file) {
    const auto text = readWholeFile(toNativePath(file));
    return IniDocument::parse(text ? *text : std::string());
}

// For a change: a file that exists but cannot be read is never replaced by a near-empty one.
std::optional<IniDocument> loadForChange(const std::string& file) {
    const std::string path = toNativePath(file);
    if (const auto text = readWholeFile(path)) {
        return IniDocument::parse(*text);
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        return std::nullopt;
    }
    return IniDocument{};
}

bool save(const std::string& file, const IniDocument& doc) {
    return replaceFileAtomically(toNativePath(file), doc.text());
}

bool writableEntries(const IProfileFiles::Entries& entries) {
    return std::all_of(entries.begin(), entries.end(), [](const auto& e) {
        return ini::isWritableKey(e.first) && ini::isWritableValue(e.second);
    });
}

}  // namespace

std::string PosixProfileFiles::readString(const std::string& file, const std::string& section,
                                          const std::string& key,
                                          const std::string& defaultValue) const {
    return load(file).value(section, key).value_or(defaultValue);
}

bool PosixProfileFiles::writeString(const std::string& file, const std::string& section,
                                    const std::string& key, const std::string& value) {
    if (!ini::isWritableSection(section) || !ini::isWritableKey(key) ||
        !ini::isWritableValue(value)) {
        return false;
    }
    auto doc = loadForChange(file);
    if (!doc) {
        return false;
    }
    doc->setValue(section, key, value);
    return save(file, *doc);
}

std::vector<std::string> PosixProfileFiles::keyNames(const std::string& file,
                                                     const std::string& section) const {
    return load(file).keyNames(section);
}

std::vector<std::string> PosixProfileFiles::sectionNames(const std::string& file) const {
    return load(file).sectionNames();
}

bool PosixProfileFiles::writeSection(const std::string& file, const std::string& section,
                                     const Entries& entries) {
    if (!ini::isWritableSection(section) || !writableEntries(entries)) {
        return false;
    }
    auto doc = loadForChange(file);
    if (!doc) {
        return false;
    }
    doc->replaceSection(section, entries);
    return save(file, *doc);
}

bool PosixProfileFiles::eraseSection(const std::string& file, const std::string& section) {
    struct stat st {};
    if (::lstat(toNativePath(file).c_str(), &st) != 0) {
        return true;
    }
    auto doc = loadForChange(file);
    if (!doc) {
        return false;
    }
    doc->eraseSection(section);
    return save(file, *doc);
}

}  // namespace posix
}  // namespace guide::platform
