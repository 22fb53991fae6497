// Where the writers put their bytes: a caller's stream, a string, or a file that replaces its
// target only once it is complete.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace guide::xml {

class TXmlByteSink {
  public:
    virtual ~TXmlByteSink() = default;
    // Writes every byte or raises.
    virtual void Write(const char* bytes, std::size_t count) = 0;
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
};

// Writes to a caller's stream; a stream that goes bad raises "Error writing data", so that a
// failed save is never reported as success.
class TXmlStreamSink final : public TXmlByteSink {
  public:
    explicit TXmlStreamSink(std::ostream& stream) : stream_(stream) {}
    void Write(const char* bytes, std::size_t count) override;

  private:
    std::ostream& stream_;
};

class TXmlStringSink final : public TXmlByteSink {
  public:
    explicit TXmlStringSink(std::string& bytes) : bytes_(bytes) {}
    void Write(const char* bytes, std::size_t count) override { bytes_.append(bytes, count); }

  private:
    std::string& bytes_;
};

// The name as the file system takes it: file names keep their Windows form in the core; on
// other systems a backslash is a slash and the name is UTF-8.
std::string XmlSystemFileName(std::string_view fileName);

// Writes a file through `write` into a new file beside it and renames that over the target only
// after every byte reached the disk: a save that fails part way leaves the old file as it was
// (and removes the partial one). A link leads to the file replaced, which keeps its permissions;
// an existing target that is no regular file (a device, a pipe) is written to in place. Raises
// "Cannot create file ..." or "Error writing data".
void XmlWriteFileReplacing(std::string_view fileName,
                           const std::function<void(TXmlByteSink&)>& write);

}  // namespace guide::xml
