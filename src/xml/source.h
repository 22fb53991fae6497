// The input reader of the text parser: bytes are taken unchanged until a declaration names an
// encoding, and decoded from that encoding into the internal code page from the byte after the
// declaration on. Input already in the internal code page is used in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "xml/xml_base.h"

namespace guide::xml {

using guide::platform::codepage::CodePage;

// Where the reader's bytes come from when they are not all in memory.
class TXmlByteInput {
  public:
    virtual ~TXmlByteInput() = default;
    // Up to `size` bytes; 0 at the end of the input. Read errors raise.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

struct TXmlDecodeTable;

class TXmlSource {
  public:
    // Reads text that is all in memory; it must outlive the reader.
    explicit TXmlSource(std::string_view text);
    explicit TXmlSource(TXmlByteInput& input);
    TXmlSource(const TXmlSource&) = delete;
    TXmlSource& operator=(const TXmlSource&) = delete;

    // The window of decoded bytes in the internal code page: the current character is *cur
    // while cur < end.
    const char* cur = nullptr;
    const char* end = nullptr;

    // Makes the next bytes available in [cur, end); false at the end of the input.
    bool Refill();
    // True while a character remains.
    bool More() { return cur < end || Refill(); }
    // Decodes everything from the current character on from `codePage` (0: bytes unchanged).
    void SetCodePage(CodePage codePage);
    CodePage CurrentCodePage() const { return codePage_; }
    // True while the window is the caller's text itself, whose bytes stay where they are until
    // the reading ends; otherwise a refill may overwrite the window.
    bool WindowIsCallersText() const { return input_ == nullptr && windowIsRaw_; }
    // Called before a refill replaces the window, while its bytes are still there, by a reader
    // that keeps views of them; null: nobody.
    struct TWindowKeeper {
        virtual void KeepWindow() = 0;

      protected:
        ~TWindowKeeper() = default;
    };
    void SetWindowKeeper(TWindowKeeper* keeper) { keeper_ = keeper; }

    // The line and column (both from 1, the column in characters of the internal code page) of
    // the current character, or of the end of the input once it is exhausted. A byte order
    // mark at the start takes no column.
    TXmlPosition PositionOfCursor() const;

  private:
    bool passesThrough() const { return codePage_ == 0 || codePage_ == internal_; }
    bool fetchRaw();
    bool nextPassThrough();
    bool nextDecoded();
    // The length of `bytes` without an incomplete sequence at its end.
    static std::size_t completeUtf8Prefix(const char* bytes, std::size_t size);
    // Decodes what `bytes` holds of whole characters into decoded_ and returns the bytes used;
    // `final` decodes a cut character at the end too, as the input ends there.
    std::size_t decode(std::string_view bytes, bool final);
    std::size_t decodeWithTable(std::string_view bytes, bool final);
    std::size_t rawPositionOfCursor() const;
    // The window's bytes before `upTo` are passed: they count for the lines and columns after.
    void passWindow(const char* upTo);
    void startWindow();
    std::int64_t charactersIn(const char* begin, const char* end, CodePage codePage) const;
    void countPassed(const char* from, const char* upTo, CodePage codePage) const;
    void countPending() const;

    TXmlByteInput* input_ = nullptr;
    TWindowKeeper* keeper_ = nullptr;
    std::string rawBuffer_;
    const char* raw_ = nullptr;
    std::size_t rawSize_ = 0;
    std::size_t rawPos_ = 0;
    bool inputEnded_ = true;
    CodePage codePage_ = 0;
    CodePage internal_;
    bool windowIsRaw_ = true;
    // The raw bytes that the decoded window came from.
    std::size_t segmentStart_ = 0;
    std::size_t segmentSize_ = 0;
    std::string decoded_;
    std::size_t decodedSize_ = 0;
    std::u16string wide_;
    const TXmlDecodeTable* table_ = nullptr;
    // Lines and the column reached by the windows before this one, and where this window's
    // bytes that count begin.
    mutable std::int64_t linesBefore_ = 0;
    mutable std::int64_t columnBefore_ = 0;
    const char* countFrom_ = nullptr;
    // Passed bytes of the caller's text not yet counted.
    mutable const char* pendingFrom_ = nullptr;
    mutable const char* pendingTo_ = nullptr;
    // The code page whose characters the pending bytes are.
    mutable CodePage pendingCodePage_ = 0;
    const char* windowStart_ = nullptr;
    bool firstWindow_ = true;
    mutable const char* cachedAt_ = nullptr;
    mutable TXmlPosition cachedPosition_;
};

}  // namespace guide::xml
