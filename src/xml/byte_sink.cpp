// Byte sinks, and saving files through the platform's atomic write.
#include "xml/byte_sink.h"

#include <ostream>

#include "platform/codepage.h"
#include "platform/replacing_file.h"
#include "xml/format.h"
#include "xml/messages.h"
#include "xml/xml_base.h"

namespace guide::xml {
namespace cp = guide::platform::codepage;
namespace {

// Gathers the writer's many small pieces into large writes of the new file.
class TReplacingSink final : public TXmlByteSink {
  public:
    explicit TReplacingSink(platform::ReplacingFile& file) : file_(file) {}
    void Write(const char* bytes, std::size_t count) override {
        if (pending_.size() + count > kBatch) {
            Flush();
        }
        if (count > kBatch) {
            put(std::string_view(bytes, count));
        } else {
            pending_.append(bytes, count);
        }
    }
    void Flush() {
        put(pending_);
        pending_.clear();
    }

  private:
    static constexpr std::size_t kBatch = 64 * 1024;
    void put(std::string_view bytes) {
        if (!bytes.empty() && !file_.write(bytes)) {
            throw EXmlError(std::string(msg::kErrorWritingData) + ". " + file_.failure());
        }
    }

    platform::ReplacingFile& file_;
    std::string pending_;
};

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
    platform::ReplacingFile file(XmlSystemFileName(fileName));
    if (!file.opened()) {
        throw EXmlError(XmlFormat(msg::kCannotCreateFile, fileName, file.failure()));
    }
    TReplacingSink sink(file);
    write(sink);
    sink.Flush();
    if (!file.commit()) {
        throw EXmlError(std::string(msg::kErrorWritingData) + ". " + file.failure());
    }
}

}  // namespace guide::xml
