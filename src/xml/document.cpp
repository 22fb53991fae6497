// Documents: creation, the document element, and loading from text, streams and files.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>
#include <memory>

#include "platform/codepage.h"
#include "xml/byte_sink.h"
#include "xml/format.h"
#include "xml/messages.h"
#include "xml/nodes.h"
#include "xml/parser.h"

#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace guide::xml {
namespace cp = guide::platform::codepage;
namespace {

class TStreamInput final : public TXmlByteInput {
  public:
    explicit TStreamInput(std::istream& stream) : stream_(stream) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        stream_.read(buffer, static_cast<std::streamsize>(size));
        return static_cast<std::size_t>(stream_.gcount());
    }

  private:
    std::istream& stream_;
};

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

class TFileInput final : public TXmlByteInput {
  public:
    explicit TFileInput(std::FILE* file) : file_(file) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        return std::fread(buffer, 1, size, file_);
    }

  private:
    std::FILE* file_;
};

[[noreturn]] void cannotOpen(std::string_view fileName, const std::string& reason) {
    throw EXmlError(XmlFormat(msg::kCannotOpenFile, fileName, reason));
}

// Only a file on a disk is read: a pipe, a device or a folder would block the load, never end
// or read as empty.
TFileHandle openForReading(std::string_view fileName) {
    const std::string name = XmlSystemFileName(fileName);
#ifdef _WIN32
    // Others may read the file while it loads, not write it.
    TFileHandle file(_fsopen(name.c_str(), "rb", _SH_DENYWR));
    if (!file) {
        cannotOpen(fileName, cp::toInternal(std::strerror(errno)));
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.get())));
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        cannotOpen(fileName, msg::kNotARegularFile);
    }
    return file;
#else
    // Opening a pipe for reading would wait for a writer; without blocking it does not.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        cannotOpen(fileName, cp::toInternal(std::strerror(errno)));
    }
    TFileHandle file(fdopen(fd, "rb"));
    if (!file) {
        close(fd);
        cannotOpen(fileName, cp::toInternal(std::strerror(errno)));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        cannotOpen(fileName, msg::kNotARegularFile);
    }
    return file;
#endif
}

// The bytes from the file position to the end, or SIZE_MAX when the file does not say.
std::size_t bytesLeft(std::FILE* file) {
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return SIZE_MAX;
    }
    const long end = std::ftell(file);
    std::fseek(file, start, SEEK_SET);
    return end >= start ? static_cast<std::size_t>(end - start) : SIZE_MAX;
}

}  // namespace

TXmlDocument::TXmlDocument(TXmlNameTable* table)
    : TXmlNode(nt::kDocument, table), preserveWhiteSpace_(DefaultPreserveWhiteSpace()) {}

TXmlDocument::~TXmlDocument() {
    dropTree();
}

TXmlNode* TXmlDocument::DocumentElementNode() const {
    for (TXmlNode* child : ChildArray()) {
        if (child->Kind() == nt::kElement) {
            return child;
        }
    }
    return nullptr;
}

void TXmlDocument::DropContent() {
    dropTree();
    ClearAttrs();
    positions_.clear();
}

TXmlPosition TXmlDocument::PositionOf(const XmlNodePtr& node) {
    const auto found = positions_.find(XmlNodeOf(node));
    return found != positions_.end() ? found->second : TXmlPosition{};
}

void TXmlDocument::dropTree() noexcept {
    TXmlArena* arena = std::exchange(arena_, nullptr);
    if (arena == nullptr) {
        DropChildren();
        return;
    }
    if (arena->Untouched()) {
        // Nothing outside reached the tree: its nodes, arrays and values all lie in the
        // arena, and each node holds one reference to the name table. So do the document's
        // own attributes, which the binary form may bring.
        ForgetChildrenAndAttrs();
        Table()->DisposeMany(static_cast<std::int32_t>(arena->NodeCount()));
        arena->ReleaseAll();
        return;
    }
    DropChildren();
    arena->Abandon();
}

void TXmlDocument::startArena(std::size_t size) {
    dropTree();
    // A list of the document's children made before stays the document's, outside the arena.
    if (size >= kXmlArenaThreshold && !HasChildList()) {
        arena_ = TXmlArena::Create();
    }
}

void TXmlDocument::ParseText(TXmlSource& source, std::size_t size) {
    FillTree(size, [&] { XmlParseInto(*this, source); });
}

TXmlNode* TXmlDocument::NewCopy(TXmlNameTable* table) {
    auto* copy = new TXmlDocument(table);
    copy->encoding_ = encoding_;
    copy->version_ = version_;
    copy->preserveWhiteSpace_ = preserveWhiteSpace_;
    return copy;
}

void TXmlDocument::LoadXml(std::string_view text) {
    DropContent();
    if (text.size() >= kBinaryXmlSignature.size() + 1 && text.starts_with(kBinaryXmlSignature)) {
        LoadBinaryXml(text);
        return;
    }
    TXmlSource source(text);
    ParseText(source, text.size());
}

void TXmlDocument::LoadFromStream(std::istream& stream) {
    DropContent();
    const std::istream::pos_type start = stream.tellg();
    std::streamoff length = -1;
    if (start != std::istream::pos_type(-1)) {
        stream.seekg(0, std::ios::end);
        length = stream.tellg() - start;
        stream.seekg(start);
    }
    if (length > static_cast<std::streamoff>(kBinaryXmlSignature.size())) {
        char head[16] = {};
        stream.read(head, static_cast<std::streamsize>(kBinaryXmlSignature.size()));
        if (std::string_view(head, kBinaryXmlSignature.size()) == kBinaryXmlSignature) {
            LoadBinaryXmlBody(*this, stream);
            return;
        }
        stream.seekg(start);
    }
    TStreamInput input(stream);
    TXmlSource source(input);
    ParseText(source, length >= 0 ? static_cast<std::size_t>(length) : SIZE_MAX);
}

void TXmlDocument::LoadFromFile(std::string_view fileName) {
    TFileHandle file = openForReading(fileName);
    DropContent();
    char head[16] = {};
    const std::size_t got = std::fread(head, 1, kBinaryXmlSignature.size() + 1, file.get());
    if (got > kBinaryXmlSignature.size() &&
        std::string_view(head, kBinaryXmlSignature.size()) == kBinaryXmlSignature) {
        std::fseek(file.get(), static_cast<long>(kBinaryXmlSignature.size()), SEEK_SET);
        // The binary reader works on streams; a file in that form is read whole first.
        std::string bytes;
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
            bytes.append(buffer, n);
        }
        LoadBinaryXml(std::string(kBinaryXmlSignature) + bytes);
        return;
    }
    std::rewind(file.get());
    const std::size_t size = bytesLeft(file.get());
    TFileInput input(file.get());
    TXmlSource source(input);
    ParseText(source, size);
}

XmlDocumentPtr NewXmlDocument() {
    return new TXmlDocument(new TXmlNameTable());
}

XmlDocumentPtr XmlDocumentFromText(std::string_view text) {
    XmlDocumentPtr document = NewXmlDocument();
    document->LoadXml(text);
    return document;
}

XmlDocumentPtr XmlDocumentFromFile(std::string_view fileName) {
    XmlDocumentPtr document = NewXmlDocument();
    document->LoadFromFile(fileName);
    return document;
}

XmlElementPtr NewXmlElement(std::string_view name, const XmlNameTablePtr& nameTable) {
    TXmlNameTable* table =
        nameTable ? static_cast<TXmlNameTable*>(nameTable->Instance()) : new TXmlNameTable();
    XmlNameTablePtr keep = table;
    return new TXmlElement(table, table->Intern(name));
}

void XmlNotImplementedYet(const char* operation) {
    throw EXmlError(XmlFormat(msg::kNotImplementedYet, operation));
}

}  // namespace guide::xml
