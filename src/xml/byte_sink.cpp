// Byte sinks, and saving files by writing beside them and renaming.
#include "xml/byte_sink.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

#include "platform/codepage.h"
#include "xml/format.h"
#include "xml/messages.h"
#include "xml/xml_base.h"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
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

// A name beside the target that no other save of this or another process uses at the moment.
std::string temporaryNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    const long process = _getpid();
#else
    const long process = static_cast<long>(getpid());
#endif
    return target + ".~" + std::to_string(process) + "-" + std::to_string(counter++) + ".tmp";
}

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
    const std::string target = XmlSystemFileName(fileName);
    const std::string temporary = temporaryNameBeside(target);
    TFileHandle file(std::fopen(temporary.c_str(), "wb"));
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
