// Typed values: a type code of the OLE Automation VARIANT (256 for an 8-bit string in the
// internal code page) and its payload.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "xml/pool.h"

namespace guide::xml {

using TVarType = std::uint16_t;

namespace vt {
constexpr TVarType kEmpty = 0;
constexpr TVarType kNull = 1;
constexpr TVarType kInt16 = 2;
constexpr TVarType kInt32 = 3;
constexpr TVarType kSingle = 4;
constexpr TVarType kDouble = 5;
constexpr TVarType kCurrency = 6;
constexpr TVarType kDate = 7;
constexpr TVarType kOleStr = 8;
constexpr TVarType kBoolean = 11;
constexpr TVarType kInt8 = 16;
constexpr TVarType kUInt8 = 17;
constexpr TVarType kUInt16 = 18;
constexpr TVarType kUInt32 = 19;
constexpr TVarType kInt64 = 20;
constexpr TVarType kString = 256;
constexpr TVarType kByteArray = 0x2011;
}  // namespace vt

// True for the type codes a value may hold (the only ones the binary form can store).
bool IsKnownVarType(TVarType type);

// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;

class TXmlValue {
  public:
    TXmlValue() = default;
    TXmlValue(const TXmlValue& other) : type_(other.type_) { copyFrom(other); }
    TXmlValue(TXmlValue&& other) noexcept { takeFrom(other); }
    TXmlValue& operator=(const TXmlValue& other) {
        if (this != &other) {
            TXmlValue copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    TXmlValue& operator=(TXmlValue&& other) noexcept {
        if (this != &other) {
            releaseBytes();
            takeFrom(other);
        }
        return *this;
    }
    ~TXmlValue() { releaseBytes(); }

    static TXmlValue Null();
    static TXmlValue Int8(std::int8_t value);
    static TXmlValue UInt8(std::uint8_t value);
    static TXmlValue Int16(std::int16_t value);
    static TXmlValue UInt16(std::uint16_t value);
    static TXmlValue Int32(std::int32_t value);
    static TXmlValue UInt32(std::uint32_t value);
    static TXmlValue Int64(std::int64_t value);
    static TXmlValue Single(float value);
    static TXmlValue Double(double value);
    // The amount times 10000, as the currency type stores it.
    static TXmlValue CurrencyScaled(std::int64_t amountTimes10000);
    static TXmlValue Date(TDateTime value);
    static TXmlValue Boolean(bool value);
    // An 8-bit string in the internal code page (type code 256).
    static TXmlValue String(std::string_view value) { return TXmlValue(vt::kString, value); }
    static TXmlValue OleStr(std::u16string value);
    static TXmlValue Bytes(std::string_view bytes) { return TXmlValue(vt::kByteArray, bytes); }

    TVarType Type() const { return type_; }
    bool IsEmpty() const { return type_ == vt::kEmpty; }
    // Empty or null: no value to show.
    bool IsEmptyOrNull() const { return type_ == vt::kEmpty || type_ == vt::kNull; }

    // Payload access; each is meaningful for the types named.
    std::int64_t SignedPayload() const { return signed_; }               // 2, 3, 6, 11, 16, 20
    std::uint64_t UnsignedPayload() const { return unsigned_; }          // 17, 18, 19
    double FloatPayload() const { return float_; }                       // 4, 5, 7
    std::string_view StringPayload() const { return {bytes(), size_}; }  // 256, bytes of 8209
    std::u16string OleStrPayload() const;                                // 8

    // The text of the value (see ValueToText).
    std::string ToText() const;

    friend bool operator==(const TXmlValue& a, const TXmlValue& b);

  private:
    TXmlValue(TVarType type, std::string_view bytes) : type_(type) { copyIn(bytes); }
    static TXmlValue makeSigned(TVarType type, std::int64_t value);
    static TXmlValue makeUnsigned(TVarType type, std::uint64_t value);
    static TXmlValue makeFloat(TVarType type, double value);

    // The bytes of the string types: up to 16 in place, longer ones in a block of the library's
    // pool, so that the texts of a parsed document come from the same chunks as its nodes.
    static constexpr std::size_t kInPlace = 16;
    const char* bytes() const { return size_ <= kInPlace ? small_ : large_; }
    // Most values are short: they are copied in line, in at most two overlapping moves.
    void copyIn(std::string_view bytes) {
        const std::size_t count = bytes.size();
        if (count > kInPlace) {
            copyInLarge(bytes);
            return;
        }
        const char* from = bytes.data();
        if (count >= 8) {
            copyBytes<8>(small_, from);
            copyBytes<8>(small_ + count - 8, from + count - 8);
        } else if (count >= 4) {
            copyBytes<4>(small_, from);
            copyBytes<4>(small_ + count - 4, from + count - 4);
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                small_[i] = from[i];
            }
        }
        size_ = static_cast<std::uint32_t>(count);
    }
    template <std::size_t N>
    static void copyBytes(char* to, const char* from) {
        char word[N];
        std::memcpy(word, from, N);
        std::memcpy(to, word, N);
    }
    void copyInLarge(std::string_view bytes);
    void copyFrom(const TXmlValue& other) {
        if (other.size_ > kInPlace) {
            copyIn(other.StringPayload());
        } else {
            std::memcpy(small_, other.small_, kInPlace);
            size_ = other.size_;
        }
    }
    void takeFrom(TXmlValue& other) noexcept {
        type_ = other.type_;
        size_ = other.size_;
        std::memcpy(small_, other.small_, kInPlace);
        other.size_ = 0;
    }
    void releaseBytes() noexcept {
        if (size_ > kInPlace) {
            XmlPoolFree(large_, size_);
        }
        size_ = 0;
    }

    TVarType type_ = vt::kEmpty;
    // The byte count of the 8-bit string, of the byte array or of the OLE string's UTF-16 units;
    // 0 for every other type.
    std::uint32_t size_ = 0;
    union {
        std::int64_t signed_ = 0;
        std::uint64_t unsigned_;
        double float_;
        char small_[kInPlace];
        char* large_;
    };
};

// The floating text of the library: 15 significant digits in scientific notation with four
// exponent digits (1.5 is "1.50000000000000E+0000"); "Inf", "-Inf" and "Nan".
std::string FloatToText(double value);
// "YYYY-MM-DDThh-mm-ss" (dashes between the time parts); milliseconds are dropped.
std::string DateTimeToText(TDateTime value);
// RFC 4648 base64 without line breaks.
std::string Base64Encode(std::string_view bytes);

}  // namespace guide::xml
