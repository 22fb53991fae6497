// Reading and writing the primitives of the binary form: raw bytes, packed integers, strings
// and typed values. Multi-byte numbers are little-endian.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "xml/byte_sink.h"
#include "xml/xml_value.h"

namespace guide::xml {

// Bit 0 of the flags: names, CDATA sections, comments and processing-instruction data are
// stored as UTF-16 instead of UTF-8.
constexpr std::uint32_t kBinaryXmlUtf16 = 1;

// Reads from bytes in memory or from a stream of known remaining length (through a 65536-byte
// buffer). Every count and length is checked against the bytes left before anything is
// allocated or read, so hostile input fails at once with "Error reading data".
class TBinXmlReader {
  public:
    explicit TBinXmlReader(std::string_view bytes);
    TBinXmlReader(std::istream& stream, std::uint64_t remaining);

    std::uint64_t Remaining() const {
        return static_cast<std::uint64_t>(end_ - next_) + streamLeft_;
    }
    void Read(void* into, std::size_t count);
    // The next `count` bytes where they lie, when they are all buffered (they are consumed);
    // null otherwise, and nothing is consumed.
    const char* TakeInPlace(std::size_t count) {
        if (static_cast<std::size_t>(end_ - next_) < count) {
            return nullptr;
        }
        const char* bytes = next_;
        next_ += count;
        return bytes;
    }
    std::uint8_t ReadByte() {
        if (next_ == end_) {
            refill(1);
        }
        return static_cast<std::uint8_t>(*next_++);
    }
    std::int32_t ReadPacked() {
        // Most packed numbers are one byte.
        if (next_ != end_ && static_cast<std::uint8_t>(*next_) < 128) {
            return static_cast<std::uint8_t>(*next_++);
        }
        return readPackedSlow();
    }
    // A packed count of items of at least `minimumSize` bytes each that must fit in what is
    // left; a negative count fits nowhere.
    std::uint32_t ReadCount(std::uint32_t minimumSize) {
        const std::int32_t count = ReadPacked();
        if (count < 0 || static_cast<std::uint64_t>(count) * minimumSize > Remaining()) {
            countTooLarge();
        }
        return static_cast<std::uint32_t>(count);
    }
    // A string stored in the given form, converted into the internal code page.
    std::string ReadString(bool utf16);
    TXmlValue ReadValue();
    // Consumes an empty value (type code 0) and says so; anything else is left to ReadValue.
    bool SkipEmptyValue() {
        if (next_ != end_ && *next_ == 0) {
            ++next_;
            return true;
        }
        return false;
    }

  private:
    [[noreturn]] static void countTooLarge();
    // A packed byte count and that many UTF-8 bytes, in the internal code page.
    std::string readUtf8String();
    // The bytes of a value: where they lie in the buffer when they can, else a copy.
    struct TValueBytes {
        std::string_view inPlace;  // null data: the bytes are in `copy`
        std::string copy;
        operator std::string_view() const {
            return inPlace.data() != nullptr ? inPlace : std::string_view(copy);
        }
    };
    TValueBytes readBytesValue(std::size_t count);
    // The same, where the bytes lie when they can.
    TValueBytes readUtf8Value();
    std::int32_t readPackedSlow();
    void refill(std::size_t needed);
    std::string readBytes(std::size_t count);

    const char* next_;
    const char* end_;
    std::istream* stream_ = nullptr;
    std::uint64_t streamLeft_ = 0;
    std::vector<char> buffer_;
    // The internal code page, read once for the whole document.
    guide::platform::codepage::CodePage internal_;
};

// Buffers 65536 bytes before handing them to the sink; Flush must end every use.
class TBinXmlWriter {
  public:
    explicit TBinXmlWriter(TXmlByteSink& sink);
    TBinXmlWriter(const TBinXmlWriter&) = delete;
    TBinXmlWriter& operator=(const TBinXmlWriter&) = delete;

    void Write(const void* bytes, std::size_t count);
    void WriteByte(std::uint8_t byte) {
        if (buffer_.size() == kBufferSize) {
            Flush();
        }
        buffer_.push_back(static_cast<char>(byte));
    }
    // The shortest packed form: one byte below 128, two below 32512, else 255 and 32 bits.
    void WritePacked(std::int32_t value);
    // A string of the internal code page in the given form.
    void WriteString(std::string_view text, bool utf16);
    // Raises "Unknown data type in variant" for a type code the form cannot store.
    void WriteValue(const TXmlValue& value);
    void Flush();

  private:
    static constexpr std::size_t kBufferSize = 65536;
    template <class T>
    void writeLittleEndian(T value);
    // Packed byte count and the UTF-8 bytes of a string of the internal code page.
    void writeUtf8(std::string_view text);

    TXmlByteSink& sink_;
    std::string buffer_;
};

}  // namespace guide::xml
