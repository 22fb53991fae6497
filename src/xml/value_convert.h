// The general conversions of typed values: to boolean, integer, floating point and date-time,
// and typed equality. They read back every text the library writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xml/xml_value.h"

namespace guide::xml {

// Numbers: non-zero is true; texts "1"/"0", "true"/"false" (any case) and decimal numbers.
// Raises "'%s' is not a valid boolean value".
bool XmlValueToBool(const TXmlValue& value);
// Numbers in range (floating ones rounded half to even); texts of decimal integers, "$" or "0x"
// hexadecimal ones, and floating texts. Raises "'%s' is not a valid integer value".
std::int32_t XmlValueToInt(const TXmlValue& value);
// Numbers directly; texts in "." decimal notation, "Inf", "-Inf", "Nan" in any case. Raises
// "'%s' is not a valid floating point value".
double XmlValueToFloat(const TXmlValue& value);
// Strings in the form YYYY-MM-DDThh-mm-ss (shorter forms end early); numbers as days.
TDateTime XmlValueToDateTime(const TXmlValue& value);
// Equal types compare their payloads; a number and a text compare as numbers; otherwise the
// texts. A conversion that fails makes them unequal.
bool XmlValuesEqual(const TXmlValue& a, const TXmlValue& b);

// Parses the text as an integer ("$1F" hexadecimal); false when it is none.
bool XmlTextToInt(std::string_view text, std::int32_t& result);
// Date and time of day to the day count; raises on impossible ones.
TDateTime XmlEncodeDateTime(std::int64_t year, std::int64_t month, std::int64_t day,
                            std::int64_t hour, std::int64_t minute, std::int64_t second);

// ASCII letters compared without regard to case.
bool XmlSameTextIgnoringCase(std::string_view a, std::string_view b);

// RFC 4648 base64: blanks and control characters are skipped, characters outside the alphabet
// count as 0, a last group of two or three characters gives one or two bytes.
std::string XmlBase64Decode(std::string_view text);

}  // namespace guide::xml
