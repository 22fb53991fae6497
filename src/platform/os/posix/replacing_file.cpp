// The atomic write on Linux: mkstemp beside the target, fsync, rename, and fsync of the folder so
// that the rename itself survives a crash.
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/codepage.h"
#include "platform/os/posix/fd.h"

namespace guide::platform {
namespace {

using posix::UniqueFd;

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new file gets the old one's permissions, or the usual ones of a new file.
mode_t modeFor(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string fileBehindLinks(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string file(resolved);
            std::free(resolved);
            return file;
        }
    }
    return path;
}

// An existing target that is no regular file (a device, a pipe): renaming a new file over it
// would replace the device or pipe itself.
bool isSpecial(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string errnoText() {
    return codepage::toInternal(std::strerror(errno));
}

}  // namespace

struct ReplacingFile::Native {
    std::string target;
    // Empty when the target is written in place.
    std::string temporary;
    UniqueFd fd;
    bool committed = false;
};

ReplacingFile::ReplacingFile(const std::string& nativePath) : native_(std::make_unique<Native>()) {
    Native& file = *native_;
    file.target = fileBehindLinks(nativePath);
    if (isSpecial(file.target)) {
        file.fd.reset(::open(file.target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    } else {
        const std::string pattern = file.target + ".XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        file.fd.reset(::mkostemp(name.data(), O_CLOEXEC));
        if (file.fd) {
            file.temporary = name.data();
            if (::fchmod(file.fd.get(), modeFor(file.target)) != 0) {
                file.fd.reset();
            }
        }
    }
    if (!file.fd) {
        failure_ = errnoText();
    }
}

ReplacingFile::~ReplacingFile() {
    native_->fd.reset();
    if (!native_->committed && !native_->temporary.empty()) {
        ::unlink(native_->temporary.c_str());
    }
}

bool ReplacingFile::opened() const {
    return static_cast<bool>(native_->fd);
}

bool ReplacingFile::write(std::string_view bytes) {
    while (!bytes.empty() && native_->fd) {
        const ssize_t n = ::write(native_->fd.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failure_ = n < 0 ? errnoText() : "nothing written";
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return bytes.empty();
}

bool ReplacingFile::commit() {
    Native& file = *native_;
    if (!file.fd) {
        return false;
    }
    const bool inPlace = file.temporary.empty();
    if ((!inPlace && ::fsync(file.fd.get()) != 0) || ::close(file.fd.release()) != 0 ||
        (!inPlace && ::rename(file.temporary.c_str(), file.target.c_str()) != 0)) {
        failure_ = errnoText();
        return false;
    }
    file.committed = true;
    if (!inPlace) {
        UniqueFd folder(
            ::open(directoryOf(file.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder) {
            ::fsync(folder.get());
        }
    }
    return true;
}

}  // namespace guide::platform
