#include "platform/posix/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace guide::platform::posix {
namespace {

// Closes a file descriptor on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool closeChecked() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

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

// An existing target that is no regular file (a device, a pipe) is written to in place: renaming
// a new file over it would replace the device or pipe itself. Nothing when the target is missing
// or a regular file.
std::optional<bool> writeSpecialTarget(const std::string& path, std::string_view content) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    return fd.get() >= 0 && writeAll(fd.get(), content) && fd.closeChecked();
}

// read(), again when a signal came first; -1 on a failure.
ssize_t readSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

}  // namespace

std::string toNativePath(std::string_view windowsName) {
    std::string path(windowsName);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::optional<std::string> readWholeFile(const std::string& nativePath) {
    // Without blocking, so that a pipe is refused rather than waited on; the checks are made on
    // what was opened, so that nothing can be swapped in between.
    FileDescriptor fd(::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > kMaxWholeFileBytes) {
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == content.size()) {
            // One byte more than the limit tells a file that grew past it while it was read.
            if (done > kMaxWholeFileBytes) {
                return std::nullopt;
            }
            // Where the file was measured to end, a small read tells whether it grew meanwhile,
            // so that a file that did not grow costs no buffer larger than itself.
            char probe[4096];
            const ssize_t n = readSome(fd.get(), probe, sizeof probe);
            if (n <= 0) {
                return n == 0 ? std::optional<std::string>(std::move(content)) : std::nullopt;
            }
            content.append(probe, static_cast<std::size_t>(n));
            done = content.size();
            content.resize(std::max(
                done, std::min<std::size_t>(content.size() * 2 + 4096, kMaxWholeFileBytes + 1)));
            continue;
        }
        const ssize_t n = readSome(fd.get(), content.data() + done, content.size() - done);
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            content.resize(done);
            return content;
        }
        done += static_cast<std::size_t>(n);
    }
}

bool replaceFileAtomically(const std::string& givenPath, std::string_view content) {
    // A link stays a link: the file it leads to is the one replaced.
    const std::string nativePath = fileBehindLinks(givenPath);
    if (const auto special = writeSpecialTarget(nativePath, content)) {
        return *special;
    }
    std::string pattern = nativePath + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor fd(::mkstemp(name.data()));
    if (fd.get() < 0) {
        return false;
    }
    const std::string temporary(name.data());
    const bool written = ::fchmod(fd.get(), modeFor(nativePath)) == 0 &&
                         writeAll(fd.get(), content) && ::fsync(fd.get()) == 0 && fd.closeChecked();
    if (!written || ::rename(temporary.c_str(), nativePath.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself survives a crash only once the folder is on the disk too.
    FileDescriptor dir(::open(directoryOf(nativePath).c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
    return true;
}

}  // namespace guide::platform::posix
