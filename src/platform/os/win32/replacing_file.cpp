// The atomic write on Windows: a new file beside the target, flushed, then MoveFileEx over it.
#include "platform/replacing_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/os/win32/handles.h"

namespace guide::platform {
namespace {

using win32::adoptHandle;
using win32::UniqueHandle;

// The system's text for the last error, in the ANSI code page as the system gives it.
std::string lastErrorText() {
    const DWORD error = ::GetLastError();
    char text[512] = {};
    DWORD size = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, text, sizeof text, nullptr);
    while (size > 0 &&
           (text[size - 1] == '\r' || text[size - 1] == '\n' || text[size - 1] == ' ')) {
        --size;
    }
    return size > 0 ? std::string(text, size) : "Windows error " + std::to_string(error);
}

// A file beside the target made by us alone: a name that exists already is passed over.
UniqueHandle createBeside(const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temporary = target + ".~" + std::to_string(::GetCurrentProcessId()) + "-" +
                    std::to_string(++counter) + ".tmp";
        UniqueHandle file = adoptHandle(::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file ||
            (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)) {
            return file;
        }
    }
    return nullptr;
}

}  // namespace

struct ReplacingFile::Native {
    std::string target;
    std::string temporary;
    UniqueHandle file;
    bool committed = false;
};

ReplacingFile::ReplacingFile(const std::string& nativePath) : native_(std::make_unique<Native>()) {
    native_->target = nativePath;
    native_->file = createBeside(nativePath, native_->temporary);
    if (!native_->file) {
        failure_ = lastErrorText();
    }
}

ReplacingFile::~ReplacingFile() {
    native_->file.reset();
    if (!native_->committed && !native_->temporary.empty()) {
        ::DeleteFileA(native_->temporary.c_str());
    }
}

bool ReplacingFile::opened() const {
    return native_->file != nullptr;
}

bool ReplacingFile::write(std::string_view bytes) {
    while (!bytes.empty() && native_->file) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(native_->file.get(), bytes.data(), chunk, &written, nullptr) ||
            written == 0) {
            failure_ = lastErrorText();
            return false;
        }
        bytes.remove_prefix(written);
    }
    return bytes.empty();
}

bool ReplacingFile::commit() {
    Native& file = *native_;
    if (!file.file) {
        return false;
    }
    if (!::FlushFileBuffers(file.file.get())) {
        failure_ = lastErrorText();
        return false;
    }
    file.file.reset();
    if (!::MoveFileExA(file.temporary.c_str(), file.target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failure_ = lastErrorText();
        return false;
    }
    file.committed = true;
    return true;
}

}  // namespace guide::platform
