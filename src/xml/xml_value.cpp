// Typed values and their texts.
#include "xml/xml_value.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/codepage.h"

namespace guide::xml {
namespace cp = guide::platform::codepage;

bool IsKnownVarType(TVarType type) {
    switch (type) {
        case vt::kEmpty:
        case vt::kNull:
        case vt::kInt16:
        case vt::kInt32:
        case vt::kSingle:
        case vt::kDouble:
        case vt::kCurrency:
        case vt::kDate:
        case vt::kOleStr:
        case vt::kBoolean:
        case vt::kInt8:
        case vt::kUInt8:
        case vt::kUInt16:
        case vt::kUInt32:
        case vt::kInt64:
        case vt::kString:
        case vt::kByteArray:
            return true;
        default:
            return false;
    }
}

void TXmlValue::copyInLarge(std::string_view bytes) {
    if (bytes.size() > UINT32_MAX) {
        throw std::length_error("a value of 4 GB or more");
    }
    large_ = static_cast<char*>(XmlPoolAllocate(bytes.size()));
    std::memcpy(large_, bytes.data(), bytes.size());
    size_ = static_cast<std::uint32_t>(bytes.size());
}

TXmlValue TXmlValue::makeSigned(TVarType type, std::int64_t value) {
    TXmlValue result;
    result.type_ = type;
    result.signed_ = value;
    return result;
}

TXmlValue TXmlValue::makeUnsigned(TVarType type, std::uint64_t value) {
    TXmlValue result;
    result.type_ = type;
    result.unsigned_ = value;
    return result;
}

TXmlValue TXmlValue::makeFloat(TVarType type, double value) {
    TXmlValue result;
    result.type_ = type;
    result.float_ = value;
    return result;
}

TXmlValue TXmlValue::Null() {
    TXmlValue value;
    value.type_ = vt::kNull;
    return value;
}

TXmlValue TXmlValue::Int8(std::int8_t value) {
    return makeSigned(vt::kInt8, value);
}
TXmlValue TXmlValue::UInt8(std::uint8_t value) {
    return makeUnsigned(vt::kUInt8, value);
}
TXmlValue TXmlValue::Int16(std::int16_t value) {
    return makeSigned(vt::kInt16, value);
}
TXmlValue TXmlValue::UInt16(std::uint16_t value) {
    return makeUnsigned(vt::kUInt16, value);
}
TXmlValue TXmlValue::Int32(std::int32_t value) {
    return makeSigned(vt::kInt32, value);
}
TXmlValue TXmlValue::UInt32(std::uint32_t value) {
    return makeUnsigned(vt::kUInt32, value);
}
TXmlValue TXmlValue::Int64(std::int64_t value) {
    return makeSigned(vt::kInt64, value);
}
TXmlValue TXmlValue::Single(float value) {
    return makeFloat(vt::kSingle, value);
}
TXmlValue TXmlValue::Double(double value) {
    return makeFloat(vt::kDouble, value);
}
TXmlValue TXmlValue::CurrencyScaled(std::int64_t amountTimes10000) {
    return makeSigned(vt::kCurrency, amountTimes10000);
}
TXmlValue TXmlValue::Date(TDateTime value) {
    return makeFloat(vt::kDate, value);
}
TXmlValue TXmlValue::Boolean(bool value) {
    return makeSigned(vt::kBoolean, value ? 0xFFFF : 0);
}

TXmlValue TXmlValue::OleStr(std::u16string value) {
    std::string units(value.size() * 2, '\0');
    for (size_t i = 0; i < value.size(); ++i) {
        units[2 * i] = static_cast<char>(value[i] & 0xFF);
        units[2 * i + 1] = static_cast<char>(value[i] >> 8);
    }
    return TXmlValue(vt::kOleStr, units);
}

std::u16string TXmlValue::OleStrPayload() const {
    const std::string_view units = StringPayload();
    std::u16string wide(units.size() / 2, u'\0');
    for (size_t i = 0; i < wide.size(); ++i) {
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(units[2 * i]) |
                                        static_cast<unsigned char>(units[2 * i + 1]) << 8);
    }
    return wide;
}

bool operator==(const TXmlValue& a, const TXmlValue& b) {
    if (a.type_ != b.type_) {
        return false;
    }
    switch (a.type_) {
        case vt::kEmpty:
        case vt::kNull:
            return true;
        case vt::kSingle:
        case vt::kDouble:
        case vt::kDate:
            return a.float_ == b.float_ || (std::isnan(a.float_) && std::isnan(b.float_));
        case vt::kUInt8:
        case vt::kUInt16:
        case vt::kUInt32:
            return a.unsigned_ == b.unsigned_;
        case vt::kOleStr:
        case vt::kString:
        case vt::kByteArray:
            return a.StringPayload() == b.StringPayload();
        default:
            return a.signed_ == b.signed_;
    }
}

std::string FloatToText(double value) {
    if (std::isnan(value)) {
        return "Nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Inf" : "-Inf";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14E", value);
    // The C library writes at least two exponent digits; the library's form has four.
    char* exponent = std::strchr(buffer, 'E');
    if (exponent == nullptr) {
        return buffer;
    }
    const int power = std::atoi(exponent + 1);
    std::snprintf(exponent, sizeof buffer - static_cast<size_t>(exponent - buffer), "E%c%04d",
                  power < 0 ? '-' : '+', power < 0 ? -power : power);
    return buffer;
}

namespace {

// Proleptic Gregorian civil date of a day count since 1970-01-01.
void civilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

constexpr std::int64_t kDaysFrom1899To1970 = 25569;
constexpr std::int64_t kMillisecondsPerDay = 86400000;

}  // namespace

std::string DateTimeToText(TDateTime value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e9) {
        return FloatToText(value);
    }
    // The date part counts whole days toward zero; the time of day is the fraction's size,
    // also for dates before 1899-12-30.
    double wholeDays = std::trunc(value);
    std::int64_t milliseconds =
        std::llround(std::fabs(value - wholeDays) * static_cast<double>(kMillisecondsPerDay));
    std::int64_t days = static_cast<std::int64_t>(wholeDays);
    if (milliseconds >= kMillisecondsPerDay) {
        milliseconds -= kMillisecondsPerDay;
        days += value < 0 ? -1 : 1;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(days - kDaysFrom1899To1970, year, month, day);
    const std::int64_t seconds = milliseconds / 1000;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4lld-%.2u-%.2uT%.2d-%.2d-%.2d",
                  static_cast<long long>(year), month, day, static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buffer;
}

std::string Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned triple = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[triple >> 18];
        out += kAlphabet[(triple >> 12) & 63];
        out += kAlphabet[(triple >> 6) & 63];
        out += kAlphabet[triple & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned triple = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            triple |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += kAlphabet[triple >> 18];
        out += kAlphabet[(triple >> 12) & 63];
        out += rest == 2 ? kAlphabet[(triple >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string TXmlValue::ToText() const {
    switch (type_) {
        case vt::kEmpty:
            return {};
        case vt::kNull:
            return "{{null}}";
        case vt::kInt16:
        case vt::kInt32:
        case vt::kInt8:
        case vt::kInt64:
            return std::to_string(signed_);
        case vt::kUInt8:
        case vt::kUInt16:
        case vt::kUInt32:
            return std::to_string(unsigned_);
        case vt::kSingle:
        case vt::kDouble:
            return FloatToText(float_);
        case vt::kCurrency:
            return FloatToText(static_cast<double>(signed_) / 10000.0);
        case vt::kDate:
            return DateTimeToText(float_);
        case vt::kOleStr:
            return cp::fromUtf16(cp::internalCodePage(), OleStrPayload());
        case vt::kBoolean:
            return signed_ != 0 ? "1" : "0";
        case vt::kString:
            return std::string(StringPayload());
        case vt::kByteArray:
            return Base64Encode(StringPayload());
        default:
            return {};
    }
}

}  // namespace guide::xml
