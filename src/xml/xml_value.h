// Typed values: a type code of the OLE Automation VARIANT (256 for an 8-bit string in the
// internal code page) and its payload.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "xml/xml_bytes.h"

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
    std::int64_t SignedPayload() const { return signed_; }           // 2, 3, 6, 11, 16, 20
    std::uint64_t UnsignedPayload() const { return unsigned_; }      // 17, 18, 19
    double FloatPayload() const { return float_; }                   // 4, 5, 7
    std::string_view StringPayload() const { return text_.View(); }  // 256 and the bytes of 8209
    std::u16string OleStrPayload() const;                            // 8

    // The text of the value (see ValueToText).
    std::string ToText() const;

    friend bool operator==(const TXmlValue& a, const TXmlValue& b);

  private:
    TXmlValue(TVarType type, std::string_view bytes) : type_(type), text_(bytes) {}
    static TXmlValue makeSigned(TVarType type, std::int64_t value);
    static TXmlValue makeUnsigned(TVarType type, std::uint64_t value);
    static TXmlValue makeFloat(TVarType type, double value);

    TVarType type_ = vt::kEmpty;
    union {
        std::int64_t signed_ = 0;
        std::uint64_t unsigned_;
        double float_;
    };
    // The 8-bit string, the bytes of a byte array, or the UTF-16 units of an OLE string.
    TXmlBytes text_;
};

// The floating text of the library: 15 significant digits in scientific notation with four
// exponent digits (1.5 is "1.50000000000000E+0000"); "Inf", "-Inf" and "Nan".
std::string FloatToText(double value);
// "YYYY-MM-DDThh-mm-ss" (dashes between the time parts); milliseconds are dropped.
std::string DateTimeToText(TDateTime value);
// RFC 4648 base64 without line breaks.
std::string Base64Encode(std::string_view bytes);

}  // namespace guide::xml
