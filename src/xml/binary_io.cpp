// The primitives of the binary form.
#include "xml/binary_io.h"

#include <cstring>
#include <istream>
#include <type_traits>
#include <utility>

#include "platform/codepage.h"
#include "xml/messages.h"
#include "xml/xml_base.h"

namespace guide::xml {
namespace cp = guide::platform::codepage;
namespace {

// Turns the binary form's packed numbers, strings and typed values into memory and back. The
// reader hands out bytes between two pointers, which span either the caller's memory or a buffer
// refilled from a stream. Strings and values start with a packed count or type code, and a count
// is checked against the bytes left before its payload is touched. The writer mirrors these
// layouts and gathers its output in one buffer, so the bytes reach the sink in order but only when
// the buffer fills or Flush is called. A layout changed on one side must be changed on the other.
constexpr std::size_t kReadBufferSize = 65536;

[[noreturn]] void readingFailed() {
    throw EXmlError(msg::kErrorReadingData);
}

// The unsigned integer of a number's size, to assemble its bytes in.
template <std::size_t Size>
using TUnsignedOfSize = std::conditional_t<
    Size == 1, std::uint8_t,
    std::conditional_t<Size == 2, std::uint16_t,
                       std::conditional_t<Size == 4, std::uint32_t, std::uint64_t>>>;

// The bytes, lowest first, joined without a loop: compilers turn the expression into one load
// on little-endian machines.
template <class TBits, std::size_t... Index>
TBits joinLittleEndian(const unsigned char* bytes, std::index_sequence<Index...>) {
    // Each byte is widened to TBits before its shift, so the top byte of a 64-bit number is not
    // lost. Bytes 0x2C 0x01 give 0x2C | 0x01 << 8 = 300.
    return static_cast<TBits>((static_cast<TBits>(TBits{bytes[Index]} << (8 * Index)) | ...));
}

template <class T>
T fromLittleEndian(const unsigned char* bytes) {
    using TBits = TUnsignedOfSize<sizeof(T)>;
    // A size of 3, 5, 6 or 7 would fall through to the 64-bit type; this stops it at compile time.
    static_assert(sizeof(TBits) == sizeof(T));
    const TBits bits = joinLittleEndian<TBits>(bytes, std::make_index_sequence<sizeof(T)>());
    T value;
    // Copies the bit pattern, so a float or double comes out as stored rather than converted from
    // an integer.
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}

template <class T>
T readNumber(TBinXmlReader& reader) {
    unsigned char bytes[sizeof(T)];
    if (const char* inPlace = reader.TakeInPlace(sizeof(T))) {
        return fromLittleEndian<T>(reinterpret_cast<const unsigned char*>(inPlace));
    }
    // Reached when the number straddles the end of the buffer. With 3 of 4 bytes buffered,
    // TakeInPlace consumes nothing, and Read takes those 3, refills and takes the last one.
    reader.Read(bytes, sizeof(T));
    return fromLittleEndian<T>(bytes);
}

}  // namespace

// The bytes are not copied and must outlive the reader. With no stream behind them, reaching the
// end makes refill raise.
TBinXmlReader::TBinXmlReader(std::string_view bytes)
    : next_(bytes.data()), end_(bytes.data() + bytes.size()), internal_(cp::internalCodePage()) {}

// Both pointers start equal, so the first read that needs a byte fills the buffer.
TBinXmlReader::TBinXmlReader(std::istream& stream, std::uint64_t remaining)
    : next_(nullptr),
      end_(nullptr),
      stream_(&stream),
      streamLeft_(remaining),
      internal_(cp::internalCodePage()) {}

// Called when the buffered bytes are used up.
void TBinXmlReader::refill(std::size_t needed) {
    if (stream_ == nullptr || streamLeft_ < needed) {
        readingFailed();
    }
    // Never asks for more than the announced length, so whatever follows it in the stream stays
    // unread. With 70000 bytes left, the first refill takes 65536 and the second 4464.
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(kReadBufferSize, streamLeft_));
    buffer_.resize(wanted);
    stream_->read(buffer_.data(), static_cast<std::streamsize>(wanted));
    if (static_cast<std::size_t>(stream_->gcount()) != wanted) {
        // The stream held fewer bytes than its size promised.
        streamLeft_ = 0;
        // Remaining() is now 0, so a later read of even one byte fails instead of returning buffer
        // contents that never arrived.
        next_ = end_ = buffer_.data();
        readingFailed();
    }
    streamLeft_ -= wanted;
    next_ = buffer_.data();
    end_ = buffer_.data() + wanted;
}

void TBinXmlReader::Read(void* into, std::size_t count) {
    // Checked before copying, so a count that is too large leaves both the output and the position
    // untouched.
    if (count > Remaining()) {
        readingFailed();
    }
    auto* out = static_cast<char*>(into);
    while (count > 0) {
        if (next_ == end_) {
            refill(1);
        }
        const std::size_t piece = std::min(count, static_cast<std::size_t>(end_ - next_));
        std::memcpy(out, next_, piece);
        next_ += piece;
        out += piece;
        count -= piece;
    }
}

std::string TBinXmlReader::readBytes(std::size_t count) {
    if (const char* inPlace = TakeInPlace(count)) {
        return std::string(inPlace, count);
    }
    // Comes before the allocation, so a huge count in a short input raises without claiming memory
    // for it.
    if (count > Remaining()) {
        readingFailed();
    }
    std::string bytes(count, '\0');
    Read(bytes.data(), count);
    return bytes;
}

std::int32_t TBinXmlReader::readPackedSlow() {
    // Name references are full 32-bit numbers: read in place when they lie in the buffer.
    if (end_ - next_ >= 5 && static_cast<std::uint8_t>(*next_) == 255) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(next_ + 1);
        next_ += 5;
        return fromLittleEndian<std::int32_t>(bytes);
    }
    // Byte by byte, since the number may cross a refill. A first byte of 255 gets here only when
    // fewer than 5 bytes are buffered.
    const std::uint8_t first = ReadByte();
    if (first < 128) {
        return first;
    }
    if (first < 255) {
        // The low 7 bits of the first byte are the high part: 0x81 0x2C gives 1 << 8 | 0x2C = 300.
        return (first & 0x7F) << 8 | ReadByte();
    }
    return readNumber<std::int32_t>(*this);
}

// Lets the inline ReadCount raise this file's reading error.
void TBinXmlReader::countTooLarge() {
    readingFailed();
}

// The in-place view points into the reader's bytes, so with a stream it must be used before the
// next read, which may refill the buffer.
TBinXmlReader::TValueBytes TBinXmlReader::readBytesValue(std::size_t count) {
    TValueBytes bytes;
    if (const char* inPlace = TakeInPlace(count)) {
        bytes.inPlace = std::string_view(inPlace, count);
    } else {
        bytes.copy = readBytes(count);
    }
    return bytes;
}

TBinXmlReader::TValueBytes TBinXmlReader::readUtf8Value() {
    const std::uint32_t size = ReadCount(1);
    if (internal_ == cp::kUtf8) {
        return readBytesValue(size);
    }
    TValueBytes bytes;
    // Converted text has no place in the buffer, so it goes into `copy` and inPlace keeps its null
    // data.
    bytes.copy = cp::convert(cp::kUtf8, internal_, readBytes(size));
    return bytes;
}

std::string TBinXmlReader::readUtf8String() {
    TValueBytes bytes = readUtf8Value();
    // Tests the pointer, not the length: an empty string found in place is still a valid view.
    return bytes.inPlace.data() != nullptr ? std::string(bytes.inPlace) : std::move(bytes.copy);
}

std::string TBinXmlReader::ReadString(bool utf16) {
    if (!utf16) {
        return readUtf8String();
    }
    // The count is of 16-bit units, so each needs 2 bytes of what is left.
    const std::uint32_t units = ReadCount(2);
    const std::string bytes = readBytes(std::size_t(units) * 2);
    std::u16string text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) {
        text[i] = fromLittleEndian<char16_t>(reinterpret_cast<const unsigned char*>(&bytes[2 * i]));
    }
    return cp::fromUtf16(internal_, text);
}

// The type code decides the payload's width, so a wrong case here would misplace everything read
// after it. kEmpty and kNull have no payload.
TXmlValue TBinXmlReader::ReadValue() {
    const std::int32_t type = ReadPacked();
    switch (type) {
        case vt::kEmpty:
            return {};
        case vt::kNull:
            return TXmlValue::Null();
        case vt::kInt16:
            return TXmlValue::Int16(readNumber<std::int16_t>(*this));
        case vt::kUInt16:
            return TXmlValue::UInt16(readNumber<std::uint16_t>(*this));
        case vt::kInt32:
            return TXmlValue::Int32(readNumber<std::int32_t>(*this));
        case vt::kSingle:
            return TXmlValue::Single(readNumber<float>(*this));
        case vt::kUInt32:
            return TXmlValue::UInt32(readNumber<std::uint32_t>(*this));
        case vt::kDouble:
            return TXmlValue::Double(readNumber<double>(*this));
        case vt::kCurrency:
            return TXmlValue::CurrencyScaled(readNumber<std::int64_t>(*this));
        case vt::kDate:
            return TXmlValue::Date(readNumber<double>(*this));
        case vt::kInt64:
            return TXmlValue::Int64(readNumber<std::int64_t>(*this));
        case vt::kBoolean:
            // Takes two bytes, and any nonzero pattern is true; the writer stores 0xFFFF.
            return TXmlValue::Boolean(readNumber<std::uint16_t>(*this) != 0);
        case vt::kInt8:
            return TXmlValue::Int8(readNumber<std::int8_t>(*this));
        case vt::kUInt8:
            return TXmlValue::UInt8(readNumber<std::uint8_t>(*this));
        case vt::kOleStr: {
            const std::uint32_t units = ReadCount(2);
            const std::string bytes = readBytes(std::size_t(units) * 2);
            std::u16string text(units, u'\0');
            std::memcpy(text.data(), bytes.data(), bytes.size());
            for (char16_t& unit : text) {
                // Reassembles each unit from its own two bytes: no change on a little-endian
                // machine, a swap on a big-endian one.
                unit = fromLittleEndian<char16_t>(reinterpret_cast<const unsigned char*>(&unit));
            }
            return TXmlValue::OleStr(std::move(text));
        }
        case vt::kString:
            return TXmlValue::String(readUtf8Value());
        case vt::kByteArray:
            return TXmlValue::Bytes(readBytesValue(ReadCount(1)));
        default:
            throw EXmlError(msg::kBinaryBadValueType);
    }
}

TBinXmlWriter::TBinXmlWriter(TXmlByteSink& sink) : sink_(sink) {
    buffer_.reserve(kBufferSize);
}

void TBinXmlWriter::Flush() {
    if (!buffer_.empty()) {
        // If the sink raises, the clear is skipped and the bytes stay buffered.
        sink_.Write(buffer_);
        buffer_.clear();
    }
}

void TBinXmlWriter::Write(const void* bytes, std::size_t count) {
    // Flushing first keeps earlier bytes ahead of a piece sent straight through, and keeps the
    // buffer within its reserved size. With 65000 bytes held, a piece of 1000 empties the buffer
    // and then starts it anew.
    if (buffer_.size() + count > kBufferSize) {
        Flush();
        if (count >= kBufferSize) {
            // Large pieces go straight through.
            sink_.Write(static_cast<const char*>(bytes), count);
            return;
        }
    }
    buffer_.append(static_cast<const char*>(bytes), count);
}

// The size of T is the number of bytes written, so callers cast to the exact stored type first.
template <class T>
void TBinXmlWriter::writeLittleEndian(T value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    unsigned char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    Write(bytes, sizeof(T));
}

void TBinXmlWriter::WritePacked(std::int32_t value) {
    if (value >= 0 && value < 128) {
        WriteByte(static_cast<std::uint8_t>(value));
    } else if (value >= 128 && value < 32512) {
        // 300 becomes 0x81 0x2C. The limit is 32512 because 32512 >> 8 is 127, which would make
        // this byte 255, the mark of the long form.
        WriteByte(static_cast<std::uint8_t>(0x80 | value >> 8));
        WriteByte(static_cast<std::uint8_t>(value & 0xFF));
    } else {
        // Negative numbers come here too: -1 is written as five bytes of 255.
        WriteByte(255);
        writeLittleEndian(value);
    }
}

void TBinXmlWriter::writeUtf8(std::string_view text) {
    if (cp::internalCodePage() == cp::kUtf8) {
        WritePacked(static_cast<std::int32_t>(text.size()));
        Write(text.data(), text.size());
        return;
    }
    // Converted before the count is written, since the count is of UTF-8 bytes and may differ from
    // the text's own length.
    const std::string bytes = cp::convert(cp::internalCodePage(), cp::kUtf8, text);
    WritePacked(static_cast<std::int32_t>(bytes.size()));
    Write(bytes.data(), bytes.size());
}

void TBinXmlWriter::WriteString(std::string_view text, bool utf16) {
    if (!utf16) {
        writeUtf8(text);
        return;
    }
    const std::u16string units = cp::toUtf16(cp::internalCodePage(), text);
    WritePacked(static_cast<std::int32_t>(units.size()));
    for (char16_t unit : units) {
        writeLittleEndian(static_cast<std::uint16_t>(unit));
    }
}

void TBinXmlWriter::WriteValue(const TXmlValue& value) {
    const TVarType type = value.Type();
    // Checked before the type code is written, so a refused value adds nothing to the output.
    if (!IsKnownVarType(type)) {
        throw EXmlError(msg::kUnknownVariantType);
    }
    WritePacked(type);
    switch (type) {
        case vt::kInt16:
            writeLittleEndian(static_cast<std::int16_t>(value.SignedPayload()));
            break;
        case vt::kUInt16:
            writeLittleEndian(static_cast<std::uint16_t>(value.UnsignedPayload()));
            break;
        case vt::kInt32:
            writeLittleEndian(static_cast<std::int32_t>(value.SignedPayload()));
            break;
        case vt::kSingle:
            writeLittleEndian(static_cast<float>(value.FloatPayload()));
            break;
        case vt::kUInt32:
            writeLittleEndian(static_cast<std::uint32_t>(value.UnsignedPayload()));
            break;
        case vt::kDouble:
        case vt::kDate:
            writeLittleEndian(value.FloatPayload());
            break;
        case vt::kCurrency:
        case vt::kInt64:
            writeLittleEndian(value.SignedPayload());
            break;
        case vt::kBoolean:
            writeLittleEndian(static_cast<std::uint16_t>(value.SignedPayload() != 0 ? 0xFFFF : 0));
            break;
        case vt::kInt8:
            writeLittleEndian(static_cast<std::int8_t>(value.SignedPayload()));
            break;
        case vt::kUInt8:
            writeLittleEndian(static_cast<std::uint8_t>(value.UnsignedPayload()));
            break;
        case vt::kOleStr: {
            // The payload already holds the units little-endian.
            const std::string_view bytes = value.StringPayload();
            // Counts units, not bytes, as ReadValue expects. Halving also drops an odd last byte:
            // 7 bytes give 3 units and 6 bytes written.
            WritePacked(static_cast<std::int32_t>(bytes.size() / 2));
            Write(bytes.data(), bytes.size() / 2 * 2);
            break;
        }
        case vt::kString:
            writeUtf8(value.StringPayload());
            break;
        case vt::kByteArray:
            WritePacked(static_cast<std::int32_t>(value.StringPayload().size()));
            Write(value.StringPayload().data(), value.StringPayload().size());
            break;
        // A type without a case above consists of its code alone.
        default:
            break;
    }
}

}  // namespace guide::xml
