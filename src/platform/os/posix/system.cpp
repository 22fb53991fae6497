// Sleep, the executable's path, debugger output and the named single-instance lock on POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/os/posix/fd.h"
#include "platform/os/posix/services.h"

namespace guide::platform::posix {

namespace {

// A named lock with the semantics of a Windows named mutex, on a lock file with
// open-file-description locks (which, unlike process locks, also tell two holders in one process
// apart):
//  - byte 0 is the existence range: every holder keeps a read lock on it while it is open. The
//    first holder takes a write lock first and turns it into a read lock in one step, so "already
//    existed" means exactly that another holder had it open, in this process or another one.
//  - byte 1 is the ownership range: the initial owner holds a write lock on it until release().
// Closing the descriptor (the destructor, or the process ending) drops both.
class PosixNamedLock final : public INamedMutex {
  public:
    explicit PosixNamedLock(const std::string& path, bool initialOwner) {
        fd_.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd_) {
            return;
        }
        if (lock(0, F_WRLCK, false)) {
            lock(0, F_RDLCK, true);
        } else {
            alreadyExisted_ = true;
            lock(0, F_RDLCK, true);
        }
        owned_ = initialOwner && !alreadyExisted_ && lock(1, F_WRLCK, false);
    }

    bool alreadyExisted() const override { return alreadyExisted_; }

    void release() override {
        if (owned_) {
            lock(1, F_UNLCK, false);
            owned_ = false;
        }
    }

  private:
    bool lock(off_t start, short type, bool wait) {
        struct flock range {};
        range.l_type = type;
        range.l_whence = SEEK_SET;
        range.l_start = start;
        range.l_len = 1;
        int result = 0;
        do {
            result = ::fcntl(fd_.get(), wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }

    UniqueFd fd_;
    bool alreadyExisted_ = false;
    bool owned_ = false;
};

// A lock name as a file name: path separators cannot be part of it.
std::string lockFileName(const std::string& name) {
    std::string safe = name;
    for (char& c : safe) {
        if (c == '/' || c == '\\' || c == '\0') {
            c = '_';
        }
    }
    return "vorn-guide-" + std::to_string(::getuid()) + "-" + safe + ".lock";
}

bool debugOutputWanted() {
    const char* value = std::getenv("GUIDE_DEBUG_OUTPUT");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

class System final : public ISystem {
  public:
    void sleep(std::uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    std::string executablePath() const override {
        std::string path(256, '\0');
        for (;;) {
            const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
            if (length < 0) {
                return {};
            }
            if (static_cast<std::size_t>(length) < path.size()) {
                path.resize(static_cast<std::size_t>(length));
                return toWindowsPath(path);
            }
            path.resize(path.size() * 2);
        }
    }

    void debugOutput(const std::string& text) override {
        if (toStderr_) {
            std::fprintf(stderr, "%s\n", text.c_str());
        }
    }

    std::unique_ptr<INamedMutex> createMutex(const std::string& name, bool initialOwner) override {
        return std::make_unique<PosixNamedLock>(lockFolder() + "/" + lockFileName(name),
                                                initialOwner);
    }

  private:
    bool toStderr_ = debugOutputWanted();
};

}  // namespace

std::string lockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime != nullptr && *runtime == '/' && ::stat(runtime, &info) == 0 &&
        S_ISDIR(info.st_mode)) {
        return runtime;
    }
    return "/tmp";
}

std::unique_ptr<ISystem> createSystem() {
    return std::make_unique<System>();
}

}  // namespace guide::platform::posix
