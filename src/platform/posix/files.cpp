// Files and folders on POSIX, with names in Windows form mapped on the way in.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/fd.h"
#include "platform/posix/posix_services.h"

namespace guide::platform::posix {

namespace {

bool isKind(const std::string& path, mode_t kind) {
    struct stat info {};
    return ::stat(toPosixPath(path).c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return ::fsync(fd) == 0;
}

// A name beside the target that no other writer of this process or another one uses at once.
std::string temporaryBeside(const std::string& path) {
    static unsigned counter = 0;
    return path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

class Files final : public IFiles {
  public:
    bool fileExists(const std::string& path) const override { return isKind(path, S_IFREG); }
    bool directoryExists(const std::string& path) const override { return isKind(path, S_IFDIR); }

    std::optional<std::string> readFile(const std::string& path) const override {
        UniqueFd fd(::open(toPosixPath(path).c_str(), O_RDONLY | O_CLOEXEC));
        struct stat info {};
        if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        std::string content;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd.get(), buffer, sizeof(buffer));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                return std::nullopt;
            }
            if (got == 0) {
                return content;
            }
            content.append(buffer, static_cast<std::size_t>(got));
        }
    }

    bool writeFile(const std::string& path, const std::string& content) override {
        const std::string target = toPosixPath(path);
        const std::string temporary = temporaryBeside(target);
        UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd) {
            return false;
        }
        // The new file keeps the permissions of the one it replaces.
        struct stat previous {};
        if (::stat(target.c_str(), &previous) == 0) {
            ::fchmod(fd.get(), previous.st_mode & 07777);
        }
        const bool written = writeAll(fd.get(), content);
        const bool closed = ::close(fd.release()) == 0;
        if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
            ::unlink(temporary.c_str());
            return false;
        }
        return true;
    }

    bool removeFile(const std::string& path) override {
        return !directoryExists(path) && ::unlink(toPosixPath(path).c_str()) == 0;
    }

    bool createDirectory(const std::string& path) override {
        return ::mkdir(toPosixPath(path).c_str(), 0777) == 0 || directoryExists(path);
    }
};

}  // namespace

std::unique_ptr<IFiles> createPosixFiles() {
    return std::make_unique<Files>();
}

}  // namespace guide::platform::posix
