// General value conversions, typed equality and base64 decoding.
#include "xml/value_convert.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "xml/format.h"
#include "xml/messages.h"
#include "xml/xml_base.h"

namespace guide::xml {
namespace {

// The cast matters where char is signed: without it, bytes from 128 up would be negative and count
// as blanks.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// The result is a view into the caller's characters, so it must not outlive them. Text made up of
// blanks alone comes back empty.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses "[sign] digits [. digits] [e [sign] digits]" (at least one mantissa digit). On failure
// `failedAt` is the position of the first character that does not fit.
bool parseDecimal(std::string_view text, double& result, std::size_t& failedAt) {
    std::size_t i = 0;
    // The sign is only remembered here and applied to the finished value, because the part handed
    // to from_chars starts after it.
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    const std::size_t mantissa = i;
    // Digits on both sides of the point share one count, so "5." and ".5" pass while "." fails
    // with failedAt 1.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        failedAt = i;
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        // An exponent mark needs a digit of its own: "1e" fails with failedAt 2.
        if (i >= text.size() || !isDigit(text[i])) {
            failedAt = i;
            return false;
        }
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
    }
    if (i != text.size()) {
        failedAt = i;
        return false;
    }
    // from_chars takes no "+", and a mantissa "+" may be followed by an exponent "+"; both are
    // left out of what it reads.
    std::string plain(text.substr(mantissa));
    if (!plain.empty() && plain.front() == '.') {
        plain.insert(plain.begin(), '0');
    }
    const std::size_t exponent = plain.find_first_of("eE");
    if (exponent != std::string::npos && exponent + 1 < plain.size() &&
        plain[exponent + 1] == '+') {
        plain.erase(exponent + 1, 1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = std::numeric_limits<double>::infinity();
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        failedAt = 0;
        return false;
    }
    // The result is written on success alone; every failing path leaves the caller's variable as
    // it was.
    result = negative ? -value : value;
    return true;
}

bool textToFloat(std::string_view text, double& result) {
    const std::string_view trimmed = trimBlanks(text);
    std::size_t failedAt = 0;
    if (parseDecimal(trimmed, result, failedAt)) {
        return true;
    }
    // The texts of infinity and not-a-number fail within their first two characters.
    if (failedAt < 2) {
        // "INF" fails at position 0 and "+INF" at 1, so both get here, while "12x" fails at 2 and
        // is rejected without these comparisons.
        if (XmlSameTextIgnoringCase(trimmed, "INF") || XmlSameTextIgnoringCase(trimmed, "+INF")) {
            result = std::numeric_limits<double>::infinity();
            return true;
        }
        if (XmlSameTextIgnoringCase(trimmed, "-INF")) {
            result = -std::numeric_limits<double>::infinity();
            return true;
        }
        if (XmlSameTextIgnoringCase(trimmed, "NAN")) {
            result = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
    }
    return false;
}

// The range tests depend on the numeric order of the type codes. Dates and booleans lie outside
// both ranges, so callers that accept them test for them separately.
bool isNumericType(TVarType type) {
    return (type >= vt::kInt16 && type <= vt::kCurrency) ||
           (type >= vt::kInt8 && type <= vt::kInt64);
}

bool isTextType(TVarType type) {
    return type == vt::kString || type == vt::kOleStr;
}

// A numeric value (codes 2 to 6 and 16 to 20) as a double.
double numberOf(const TXmlValue& value) {
    switch (value.Type()) {
        case vt::kSingle:
        case vt::kDouble:
        case vt::kDate:
            return value.FloatPayload();
        // Currency is held as a whole number of ten-thousandths: a payload of 12500 is 1.25.
        case vt::kCurrency:
            return static_cast<double>(value.SignedPayload()) / 10000.0;
        case vt::kUInt8:
        case vt::kUInt16:
        case vt::kUInt32:
            return static_cast<double>(value.UnsignedPayload());
        default:
            return static_cast<double>(value.SignedPayload());
    }
}

// Being noreturn lets the converters end in a call to this without a return statement after it.
[[noreturn]] void notAn(const char* message, std::string_view text) {
    throw EXmlError(XmlFormat(message, text));
}

// NaN fails both comparisons and so does not fit. Both limits are exact as doubles.
bool fitsInt32(double value) {
    return value >= -2147483648.0 && value <= 2147483647.0;
}

// Counts days from 1970-01-01 in years that begin in March, which puts the leap day at the end of
// the year; January and February therefore belong to the year before. 1899-12-30 gives era 4, year
// 299 of the era, day 304 of that year and -25569 as the result.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // The 153/5 step yields the days before each month counted from March: 0 for March, 31 for
    // April, 337 for February.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; the caller checks that first.
std::int64_t daysInMonth(std::int64_t year, std::int64_t month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The dashed form the library writes: six digit runs after each other, separated by "-", "-",
// "T", "-", "-"; a missing separator ends the text and leaves the later numbers 0.
TDateTime dashedTextToDateTime(std::string_view text) {
    // The sixth entry gives the pass for the seconds something to compare with; the loop ends
    // after that pass whether it matches or not.
    static constexpr char kSeparators[] = {'-', '-', 'T', '-', '-', '-'};
    std::int64_t numbers[6] = {};
    std::size_t pos = 0;
    // "2024-03-05" ends after the day and means midnight. "2024-03" leaves the day 0, and empty
    // text the year 0, which XmlEncodeDateTime refuses with an exception.
    for (int i = 0; i < 6; ++i) {
        while (pos < text.size() && isDigit(text[pos])) {
            // Runs too long for any date stay too large rather than wrap around.
            numbers[i] = std::min<std::int64_t>(numbers[i] * 10 + (text[pos] - '0'), 1000000000);
            ++pos;
        }
        if (pos >= text.size() || text[pos] != kSeparators[i]) {
            break;
        }
        ++pos;
    }
    return XmlEncodeDateTime(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4],
                             numbers[5]);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (isDigit(c)) {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    // The padding character "=" also lands here; the zero bits it adds become bytes that
    // XmlBase64Decode cuts off at the end.
    return 0;
}

// Changes ASCII letters alone and ignores the locale, so bytes of national letters must match
// exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool XmlSameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool XmlTextToInt(std::string_view text, std::int32_t& result) {
    std::string_view rest = trimBlanks(text);
    bool negative = false;
    // The sign comes before the base prefix, so "-$10" is -16. A second sign is refused later,
    // since from_chars accepts none for an unsigned type.
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    if (!rest.empty() && rest.front() == '$') {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        base = 16;
        rest.remove_prefix(2);
    }
    // Catches a lone sign or prefix, such as "-", "$" or "0x".
    if (rest.empty()) {
        return false;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, base);
    if (error != std::errc() || end != rest.data() + rest.size()) {
        return false;
    }
    if (base == 16) {
        // Hexadecimal numbers fill all 32 bits: $FFFFFFFF is -1.
        if (value > 0xFFFFFFFFu) {
            return false;
        }
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        // Negating as unsigned wraps instead of overflowing: -$FFFFFFFF gives 1 and -$80000000
        // stays -2147483648.
        result = negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(bits)) : bits;
        return true;
    }
    // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" is not.
    // The negation below goes through 64 bits because that magnitude does not fit in 32.
    if (value > (negative ? 2147483648u : 2147483647u)) {
        return false;
    }
    result = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                      : static_cast<std::int32_t>(value);
    return true;
}

TDateTime XmlEncodeDateTime(std::int64_t year, std::int64_t month, std::int64_t day,
                            std::int64_t hour, std::int64_t minute, std::int64_t second) {
    // The month is tested before daysInMonth is called, which would otherwise read outside its
    // table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month)) {
        throw EXmlError(msg::kInvalidDateEncode);
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw EXmlError(msg::kInvalidTimeEncode);
    }
    // Day 0 is 1899-12-30, so 1900-01-01 is 2.
    const double date =
        static_cast<double>(daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30));
    // The time is a fraction of a day: 18:00 is 64800 / 86400 = 0.75. On 1899-12-29, day -1, that
    // makes -1.75 and not -0.25.
    const double time = static_cast<double>(hour * 3600 + minute * 60 + second) / 86400.0;
    // Before 1899-12-30 the day count is negative and the time of day still counts forward.
    return date < 0 ? date - time : date + time;
}

bool XmlValueToBool(const TXmlValue& value) {
    if (value.IsEmptyOrNull()) {
        return false;
    }
    if (value.Type() == vt::kBoolean) {
        return value.SignedPayload() != 0;
    }
    if (isNumericType(value.Type())) {
        return numberOf(value) != 0;
    }
    const std::string text = value.ToText();
    const std::string_view trimmed = trimBlanks(text);
    if (XmlSameTextIgnoringCase(trimmed, "true")) {
        return true;
    }
    if (XmlSameTextIgnoringCase(trimmed, "false")) {
        return false;
    }
    std::int32_t integer = 0;
    // The integer reading comes first because it knows the hexadecimal forms, which textToFloat
    // does not: "$0" is false here.
    if (XmlTextToInt(trimmed, integer)) {
        return integer != 0;
    }
    double number = 0;
    // Fractions count too: "0.5" is true and "0.0" false. A text for not-a-number goes on to the
    // error.
    if (textToFloat(trimmed, number) && !std::isnan(number)) {
        return number != 0;
    }
    notAn(msg::kInvalidBoolean, text);
}

std::int32_t XmlValueToInt(const TXmlValue& value) {
    switch (value.Type()) {
        case vt::kEmpty:
        case vt::kNull:
            return 0;
        case vt::kBoolean:
            // True becomes 1 whatever non-zero payload stands for it.
            return value.SignedPayload() != 0 ? 1 : 0;
        case vt::kInt8:
        case vt::kInt16:
        case vt::kInt32:
            return static_cast<std::int32_t>(value.SignedPayload());
        case vt::kUInt8:
        case vt::kUInt16:
            return static_cast<std::int32_t>(value.UnsignedPayload());
        // Types that can exceed 32 bits or hold fractions, and texts, go on to the rounding and
        // range check below.
        default:
            break;
    }
    // Taken for numbers as well, because the range error quotes it.
    const std::string text = value.ToText();
    double number = 0;
    if (isNumericType(value.Type()) || value.Type() == vt::kDate) {
        number = numberOf(value);
    } else {
        std::int32_t result = 0;
        // Whole numbers and hexadecimal are read exactly here. "1e3" falls through to the floating
        // reading and gives 1000; "4000000000" does too, and then fails the range check.
        if (XmlTextToInt(text, result)) {
            return result;
        }
        if (!textToFloat(text, number)) {
            notAn(msg::kInvalidInteger, text);
        }
    }
    // Rounding precedes the range check, so 2147483647.4 is accepted as 2147483647. In the default
    // rounding mode 2.5 gives 2 and 3.5 gives 4.
    number = std::nearbyint(number);
    // This must stand before the cast, which is undefined for values outside the target range.
    if (!std::isfinite(number) || !fitsInt32(number)) {
        notAn(msg::kInvalidInteger, text);
    }
    return static_cast<std::int32_t>(number);
}

double XmlValueToFloat(const TXmlValue& value) {
    // Everything else, including dates, booleans and empty values, is read from its text; there is
    // no shortcut to 0 for empty ones as in XmlValueToInt.
    if (isNumericType(value.Type())) {
        return numberOf(value);
    }
    const std::string text = value.ToText();
    double result = 0;
    if (!textToFloat(text, result)) {
        notAn(msg::kInvalidFloat, text);
    }
    return result;
}

TDateTime XmlValueToDateTime(const TXmlValue& value) {
    // Texts are read as dates alone, not as day counts: "45000" is taken as a year and raises.
    if (isTextType(value.Type())) {
        return dashedTextToDateTime(value.ToText());
    }
    if (value.IsEmptyOrNull()) {
        return 0;
    }
    // The number is taken as the day count unchanged, without a range check.
    if (value.Type() == vt::kDate || isNumericType(value.Type())) {
        return numberOf(value);
    }
    if (value.Type() == vt::kBoolean) {
        return value.SignedPayload() != 0 ? 1 : 0;
    }
    notAn(msg::kInvalidDateTime, value.ToText());
}

bool XmlValuesEqual(const TXmlValue& a, const TXmlValue& b) {
    if (a.Type() == b.Type()) {
        return a == b;
    }
    const bool aNumber = isNumericType(a.Type()) || a.Type() == vt::kDate;
    const bool bNumber = isNumericType(b.Type()) || b.Type() == vt::kDate;
    // Different numeric types meet as doubles, so currency 1.5 equals a double 1.5; 64-bit
    // integers beyond 2^53 may lose their last digits in this comparison.
    if (aNumber && bNumber) {
        return numberOf(a) == numberOf(b);
    }
    if ((aNumber && isTextType(b.Type())) || (bNumber && isTextType(a.Type()))) {
        const TXmlValue& number = aNumber ? a : b;
        double parsed = 0;
        // The text needs to match in value, not spelling: "1.0" equals 1. Hexadecimal is not read
        // here, so "$10" differs from 16.
        return textToFloat((aNumber ? b : a).ToText(), parsed) && parsed == numberOf(number);
    }
    return a.ToText() == b.ToText();
}

std::string XmlBase64Decode(std::string_view text) {
    // Blanks go first, so that line breaks disturb neither the groups of four nor the search for
    // padding at the end.
    std::string significant;
    significant.reserve(text.size());
    for (char c : text) {
        if (!isBlank(c)) {
            significant += c;
        }
    }
    // Fewer than four significant characters give an empty result, even where two or three could
    // hold a byte.
    if (significant.size() < 4) {
        return {};
    }
    std::size_t padding = 0;
    while (padding < 2 && padding < significant.size() &&
           significant[significant.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes;
    bytes.reserve(significant.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : significant) {
        // Four digits of six bits make 24 bits, or three bytes. "TWE=" collects 0x4D6100, giving
        // "M", "a" and a zero byte, which the one padding character removes at the end.
        bits = bits << 6 | static_cast<std::uint32_t>(base64Digit(c));
        if (++held == 4) {
            bytes += static_cast<char>(bits >> 16);
            bytes += static_cast<char>(bits >> 8);
            bytes += static_cast<char>(bits);
            bits = 0;
            held = 0;
        }
    }
    // A last group of two or three characters carries one or two bytes.
    if (held >= 2) {
        // Moves a short group up to where a full one would stand, by 12 bits for two characters
        // and 6 for three. A final "TQ" becomes 0x4D0000 and yields "M". A single leftover
        // character is dropped.
        bits <<= 6 * (4 - held);
        bytes += static_cast<char>(bits >> 16);
        if (held == 3) {
            bytes += static_cast<char>(bits >> 8);
        }
    }
    bytes.resize(bytes.size() > padding ? bytes.size() - padding : 0);
    return bytes;
}

}  // namespace guide::xml
