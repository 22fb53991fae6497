// The atomic write that the file service, the profile files and the XML library share: a new file
// beside the target takes the target's place only once every byte of it is on the disk, so that a
// write that fails part way (or a crash, or a full disk) leaves the old file as it was, never a
// part, and nothing beside it. On Linux a target that is a link stays one (the file it leads to
// gets the content), the replaced file keeps its permissions, and an existing target that is no
// regular file (a device, a pipe) is written to in place, never replaced.
// Implemented by os/win32/replacing_file.cpp and os/posix/replacing_file.cpp, free of any platform
// object, as the code pages are.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace guide::platform {

class ReplacingFile {
  public:
    // Makes the new file beside the target, named in the system's own form.
    explicit ReplacingFile(const std::string& nativePath);
    // Removes the new file unless it took the target's place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when no file could be made; failure() says why.
    bool opened() const;
    // Appends the bytes; false when not all of them could be written.
    bool write(std::string_view bytes);
    // Flushes the file to the disk and puts it in the target's place; false, with the target as
    // it was, when it cannot.
    bool commit();
    // The system's reason for the last failure, in the internal code page.
    const std::string& failure() const { return failure_; }

  private:
    struct Native;
    std::unique_ptr<Native> native_;
    std::string failure_;
};

// The whole content at once, through a ReplacingFile.
bool replaceFile(const std::string& nativePath, std::string_view content);

}  // namespace guide::platform
