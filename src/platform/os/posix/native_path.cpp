#include "platform/os/posix/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/os/posix/fd.h"

namespace guide::platform::posix {
namespace {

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
    UniqueFd fd(::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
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

}  // namespace guide::platform::posix
