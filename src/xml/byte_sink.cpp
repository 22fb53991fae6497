// Byte sinks, and saving files by writing beside them and renaming.
#include "xml/byte_sink.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>

#include "platform/codepage.h"
#include "xml/format.h"
#include "xml/messages.h"
#include "xml/xml_base.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace guide::xml {
namespace cp = guide::platform::codepage;
namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

std::string lastErrorText() {
    return cp::toInternal(std::strerror(errno));
}

// A new file beside the target, made by us alone: a name that exists already, a link planted
// there included, is never opened but passed over for the next one.
TFileHandle createBeside(const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    const long process = _getpid();
#else
    const long process = static_cast<long>(getpid());
#endif
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temporary =
            target + ".~" + std::to_string(process) + "-" + std::to_string(counter++) + ".tmp";
#ifdef _WIN32
        const int fd = _open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                             _S_IREAD | _S_IWRITE);
#else
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
        if (fd >= 0) {
#ifdef _WIN32
            std::FILE* file = _fdopen(fd, "wb");
            if (file == nullptr) {
                _close(fd);
            }
#else
            std::FILE* file = fdopen(fd, "wb");
            if (file == nullptr) {
                close(fd);
            }
#endif
            return TFileHandle(file);
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return nullptr;
}

// A target that is a link stays one: the file it leads to is the one replaced.
std::string fileBehindLinks(const std::string& target) {
#ifndef _WIN32
    struct stat link {};
    if (lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = realpath(target.c_str(), nullptr)) {
            std::string file(resolved);
            std::free(resolved);
            return file;
        }
    }
#endif
    return target;
}

#ifndef _WIN32
// An existing target that is no regular file (a device, a pipe) is written to in place: renaming
// a new file over it would replace the device or pipe itself.
TFileHandle openSpecialTarget(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        return nullptr;
    }
    const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        throw EXmlError(XmlFormat(msg::kCannotCreateFile, target, lastErrorText()));
    }
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        throw EXmlError(XmlFormat(msg::kCannotCreateFile, target, lastErrorText()));
    }
    return TFileHandle(file);
}
#endif

class TFileSink final : public TXmlByteSink {
  public:
    explicit TFileSink(std::FILE* file) : file_(file) {}
    void Write(const char* bytes, std::size_t count) override {
        if (count > 0 && std::fwrite(bytes, 1, count, file_) != count) {
            throw EXmlError(std::string(msg::kErrorWritingData) + ". " + lastErrorText());
        }
    }

  private:
    std::FILE* file_;
};

// Flushes the file's data to the disk before it takes the target's place.
void commitToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) {
        throw EXmlError(std::string(msg::kErrorWritingData) + ". " + lastErrorText());
    }
#ifndef _WIN32
    fsync(fileno(file));
#endif
}

void replaceTarget(const std::string& temporary, const std::string& target) {
#ifdef _WIN32
    if (!MoveFileExA(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw EXmlError(std::string(msg::kErrorWritingData) + ". Windows error " +
                        std::to_string(GetLastError()));
    }
#else
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (stat(target.c_str(), &old) == 0) {
        chmod(temporary.c_str(), old.st_mode & 07777);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        throw EXmlError(std::string(msg::kErrorWritingData) + ". " + lastErrorText());
    }
    // The rename survives a crash only once the folder is on the disk too.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    struct TDescriptor {
        int fd;
        ~TDescriptor() {
            if (fd >= 0) {
                close(fd);
            }
        }
    } dir{open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) {
        fsync(dir.fd);
    }
#endif
}

}  // namespace

std::string XmlSystemFileName(std::string_view fileName) {
#ifdef _WIN32
    return std::string(fileName);
#else
    std::string name = cp::fromInternal(fileName);
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    return name;
#endif
}

void TXmlStreamSink::Write(const char* bytes, std::size_t count) {
    stream_.write(bytes, static_cast<std::streamsize>(count));
    if (!stream_) {
        throw EXmlError(msg::kErrorWritingData);
    }
}

void XmlWriteFileReplacing(std::string_view fileName,
                           const std::function<void(TXmlByteSink&)>& write) {
    const std::string target = fileBehindLinks(XmlSystemFileName(fileName));
#ifndef _WIN32
    if (TFileHandle special = openSpecialTarget(target)) {
        TFileSink sink(special.get());
        write(sink);
        if (std::fclose(special.release()) != 0) {
            throw EXmlError(std::string(msg::kErrorWritingData) + ". " + lastErrorText());
        }
        return;
    }
#endif
    std::string temporary;
    TFileHandle file = createBeside(target, temporary);
    if (!file) {
        throw EXmlError(XmlFormat(msg::kCannotCreateFile, fileName, lastErrorText()));
    }
    try {
        TFileSink sink(file.get());
        write(sink);
        commitToDisk(file.get());
        if (std::fclose(file.release()) != 0) {
            throw EXmlError(std::string(msg::kErrorWritingData) + ". " + lastErrorText());
        }
        replaceTarget(temporary, target);
    } catch (...) {
        file.reset();
        std::remove(temporary.c_str());
        throw;
    }
}

}  // namespace guide::xml
