// Profile files on Linux: our own store with Windows' semantics (see shared/ini_document.h). Every
// change reads the file, changes the lines it concerns and replaces the file atomically.
#include <sys/stat.h>

#include "platform/os/posix/native_path.h"
#include "platform/os/posix/services.h"
#include "platform/replacing_file.h"
#include "platform/shared/ini_profile_files.h"

namespace guide::platform {
namespace posix {
namespace {

class PosixProfileFiles final : public ini::IniProfileFiles {
  public:
    // Straight from the file's text: a history of millions of lines costs its text, no more.
    void forEachKeyName(const std::string& file, const std::string& section,
                        const NameVisitor& visit) const override {
        if (const auto text = readWholeFile(toNativePath(file))) {
            ini::IniDocument::forEachKeyName(*text, section, leadBytes(), visit);
        }
    }

  protected:
    ReadResult read(const std::string& file, ini::IniDocument& doc) const override {
        const std::string path = toNativePath(file);
        if (const auto text = readWholeFile(path)) {
            doc = ini::IniDocument::parse(*text, leadBytes());
            return ReadResult::Read;
        }
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? ReadResult::Unreadable : ReadResult::Missing;
    }
    bool store(const std::string& file, const ini::IniDocument& doc) override {
        return replaceFile(toNativePath(file), doc.text());
    }
};

}  // namespace

std::unique_ptr<IProfileFiles> createProfileFiles() {
    return std::make_unique<PosixProfileFiles>();
}

}  // namespace posix

}  // namespace guide::platform
