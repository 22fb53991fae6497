// Characters of every code page a document may declare: their UTF-16 form, their bytes in that
// code page and in UTF-8. Both backends must agree on all of them.
#pragma once

#include <string>

#include "platform/codepage.h"

namespace guide::test {

// Wine's conversion functions lack ISO-2022-JP; Windows and Linux have it.
inline bool systemLacks(unsigned codePage) {
    return codePage == 50220 && !platform::codepage::isSupported(codePage);
}

struct CodePageSample {
    unsigned codePage;
    const char* encodingName;
    std::u16string text;
    std::string bytes;
    std::string utf8;
};

inline const CodePageSample kCodePageSamples[] = {
    {936, "GBK", u"\u4E2D\u6587\u20AC", "\xD6\xD0\xCE\xC4\x80",
     "\xE4\xB8\xAD\xE6\x96\x87\xE2\x82\xAC"},
    {936, "GB2312", u"\u4E2D\u6587", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
    {950, "BIG5", u"\u4E2D\u6587", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
    {54936, "GB18030", u"\u0080\u00A5\u4E2D\U0001F600",
     "\x81\x30\x81\x30\x81\x30\x84\x36\xD6\xD0\x94\x39\xFC\x36",
     "\xC2\x80\xC2\xA5\xE4\xB8\xAD\xF0\x9F\x98\x80"},
    {1250, "WINDOWS-1250", u"\u0141\u017A", "\xA3\x9F", "\xC5\x81\xC5\xBA"},
    {1251, "WINDOWS-1251", u"\u0416\u0436", "\xC6\xE6", "\xD0\x96\xD0\xB6"},
    {1252, "WINDOWS-1252", u"\u00E9\u20AC", "\xE9\x80", "\xC3\xA9\xE2\x82\xAC"},
    {1253, "WINDOWS-1253", u"\u03A9\u03B1", "\xD9\xE1", "\xCE\xA9\xCE\xB1"},
    {1254, "WINDOWS-1254", u"\u015F\u011F", "\xFE\xF0", "\xC5\x9F\xC4\x9F"},
    {1255, "WINDOWS-1255", u"\u05D0\u05D1", "\xE0\xE1", "\xD7\x90\xD7\x91"},
    {1256, "WINDOWS-1256", u"\u0639\u0628", "\xDA\xC8", "\xD8\xB9\xD8\xA8"},
    {1257, "WINDOWS-1257", u"\u0105\u0161", "\xE0\xF0", "\xC4\x85\xC5\xA1"},
    {1258, "WINDOWS-1258", u"\u20AB\u01A1", "\xFE\xF5", "\xE2\x82\xAB\xC6\xA1"},
    {28591, "ISO-8859-1", u"\u00E9\u00FF", "\xE9\xFF", "\xC3\xA9\xC3\xBF"},
    {28592, "ISO-8859-2", u"\u0141\u017A", "\xA3\xBC", "\xC5\x81\xC5\xBA"},
    {28593, "ISO-8859-3", u"\u0126\u011D", "\xA1\xF8", "\xC4\xA6\xC4\x9D"},
    {28594, "ISO-8859-4", u"\u0138\u0157", "\xA2\xB3", "\xC4\xB8\xC5\x97"},
    {28595, "ISO-8859-5", u"\u0416\u0436", "\xB6\xD6", "\xD0\x96\xD0\xB6"},
    {28596, "ISO-8859-6", u"\u0639\u0628", "\xD9\xC8", "\xD8\xB9\xD8\xA8"},
    {28597, "ISO-8859-7", u"\u03A9\u03B1", "\xD9\xE1", "\xCE\xA9\xCE\xB1"},
    {28598, "ISO-8859-8", u"\u05D0\u05D1", "\xE0\xE1", "\xD7\x90\xD7\x91"},
    {28599, "ISO-8859-9", u"\u015F\u011F", "\xFE\xF0", "\xC5\x9F\xC4\x9F"},
    {50220, "ISO-2022-JP", u"\u65E5\u672C", "\x1B\x24\x42\x46\x7C\x4B\x5C\x1B\x28\x42",
     "\xE6\x97\xA5\xE6\x9C\xAC"},
    {65001, "UTF-8", u"\u4E2D\U0001F600", "\xE4\xB8\xAD\xF0\x9F\x98\x80",
     "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
};

}  // namespace guide::test
