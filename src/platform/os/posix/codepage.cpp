// Code pages on Linux: glibc's iconv for conversions, the locale's code set for the internal code
// page, and the Unicode classification of the C.UTF-8 locale for letters and digits.
#include "platform/codepage.h"
#include "platform/os/system_code_page.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <wctype.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace guide::platform::codepage {
namespace {

// The iconv names that match Windows' tables (CP936 maps 0x80 to the euro sign, GBK does not).
std::string iconvName(CodePage codePage) {
    switch (codePage) {
        case kUtf8:
            return "UTF-8";
        case kGb18030:
            return "GB18030";
        case kIso2022Jp:
            return "ISO-2022-JP";
        case 20127:
            return "ASCII";
        case 20932:
            return "EUC-JP";
        case 51949:
            return "EUC-KR";
        default:
            break;
    }
    if (codePage >= 28591 && codePage <= 28606) {
        return "ISO-8859-" + std::to_string(codePage - 28590);
    }
    return "CP" + std::to_string(codePage);
}

// The code page of a locale's code set name; 0 when it names none we know.
CodePage codePageOfCodeSet(const char* codeSet) {
    struct Entry {
        const char* name;
        CodePage codePage;
    };
    static constexpr Entry kEntries[] = {
        {"UTF-8", kUtf8},      {"UTF8", kUtf8},   {"GBK", kGbk},         {"GB2312", kGbk},
        {"CP936", kGbk},       {"EUC-CN", kGbk},  {"GB18030", kGb18030}, {"BIG5", kBig5},
        {"BIG5-HKSCS", kBig5}, {"CP950", kBig5},  {"EUC-JP", 20932},     {"SHIFT_JIS", 932},
        {"EUC-KR", 51949},     {"KOI8-R", 20866}, {"TIS-620", 874},
    };
    for (const Entry& entry : kEntries) {
        if (strcasecmp(entry.name, codeSet) == 0) {
            return entry.codePage;
        }
    }
    unsigned number = 0;
    if (std::sscanf(codeSet, "ISO-8859-%u", &number) == 1 && number >= 1 && number <= 16) {
        return 28590 + number;
    }
    if (std::sscanf(codeSet, "CP%u", &number) == 1 && number > 0) {
        return number;
    }
    return 0;
}

// One conversion descriptor, closed with its owner.
class Converter {
  public:
    Converter(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }

  private:
    iconv_t handle_;
};

// Opening a descriptor costs far more than a short conversion, so each thread keeps its own.
Converter& converter(CodePage codePage, bool toUtf16) {
    thread_local std::map<std::pair<CodePage, bool>, std::unique_ptr<Converter>> cache;
    auto& slot = cache[{codePage, toUtf16}];
    if (!slot) {
        const std::string name = iconvName(codePage);
        slot = toUtf16 ? std::make_unique<Converter>("UTF-16LE", name)
                       : std::make_unique<Converter>(name, "UTF-16LE");
    }
    // A conversion left in a shift state by an earlier call must start afresh.
    if (slot->valid()) {
        iconv(slot->handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return *slot;
}

void appendUnit(std::string& out, char16_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

// Runs iconv over the whole input; bad input units are replaced by `replacement` (already in the
// target form) and skipped, `unit` bytes at a time.
std::string runIconv(Converter& cd, std::string_view input, size_t unit,
                     std::string_view replacement) {
    std::string out;
    out.resize(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    size_t used = 0;
    bool flushed = false;
    for (;;) {
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t result = inLeft == 0 ? iconv(cd.handle(), nullptr, nullptr, &outPtr, &outLeft)
                                          : iconv(cd.handle(), &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (result != static_cast<size_t>(-1)) {
            if (inLeft == 0 && flushed) {
                break;
            }
            // Stateful conversions hold back a character or a shift state until flushed.
            flushed = inLeft == 0;
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: one bad unit (a surrogate pair is skipped as one).
        size_t skip = std::min(unit, inLeft);
        if (unit == 2 && inLeft >= 4) {
            const unsigned high = static_cast<unsigned char>(in[0]) |
                                  static_cast<unsigned>(static_cast<unsigned char>(in[1])) << 8;
            const unsigned low = static_cast<unsigned char>(in[2]) |
                                 static_cast<unsigned>(static_cast<unsigned char>(in[3])) << 8;
            if (high >= 0xD800 && high < 0xDC00 && low >= 0xDC00 && low < 0xE000) {
                skip = 4;
            }
        }
        if (out.size() - used < replacement.size() + 16) {
            out.resize(out.size() * 2 + replacement.size());
        }
        // Leaves any shift state before the replacement, as Windows would write it.
        outPtr = out.data() + used;
        outLeft = out.size() - used;
        iconv(cd.handle(), nullptr, nullptr, &outPtr, &outLeft);
        used = out.size() - outLeft;
        out.replace(used, replacement.size(), replacement);
        used += replacement.size();
        in += skip;
        inLeft -= skip;
    }
    out.resize(used);
    return out;
}

struct ClassTable {
    CodePage codePage = 0;
    std::array<std::uint8_t, 256> bits{};
};
constexpr std::uint8_t kLetter = 1;
constexpr std::uint8_t kLetterOrDigit = 2;

locale_t unicodeLocale() {
    static locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return made != static_cast<locale_t>(0) ? made : newlocale(LC_CTYPE_MASK, "C", 0);
    }();
    return locale;
}

// Classifies each byte as the character it stands for on its own; a byte that is no character
// by itself (a lead byte) is neither letter nor digit, as on Windows.
std::array<std::uint8_t, 256> classify(CodePage codePage) {
    std::array<std::uint8_t, 256> bits{};
    for (int byte = 0; byte < 256; ++byte) {
        wint_t character = static_cast<wint_t>(byte);
        if (byte >= 0x80) {
            if (codePage == kUtf8) {
                bits[byte] = kLetter | kLetterOrDigit;
                continue;
            }
            if (isLeadByte(codePage, static_cast<unsigned char>(byte))) {
                continue;
            }
            const char single = static_cast<char>(byte);
            const std::u16string text = toUtf16(codePage, std::string_view(&single, 1));
            if (text.size() != 1 || text[0] == u'\uFFFD') {
                continue;
            }
            character = text[0];
        }
        if (iswalpha_l(character, unicodeLocale())) {
            bits[byte] = kLetter | kLetterOrDigit;
        } else if (iswalnum_l(character, unicodeLocale())) {
            bits[byte] = kLetterOrDigit;
        }
    }
    return bits;
}

const std::array<std::uint8_t, 256>& classTable() {
    static std::mutex mutex;
    static ClassTable table;
    const CodePage current = internalCodePage();
    std::lock_guard lock(mutex);
    if (table.codePage != current) {
        table.bits = classify(current);
        table.codePage = current;
    }
    return table.bits;
}

// Single- and double-byte code pages convert through tables built once from iconv: far faster
// than iconv itself, and unmappable characters cost nothing extra.
struct TableCodec {
    bool doubleByte = false;
    std::array<char16_t, 256> single{};  // 0xFFFD: no character by itself
    std::vector<char16_t> pairs;         // (lead << 8 | trail) -> unit; 0: none
    std::vector<std::uint16_t> reverse;  // unit -> byte, or lead << 8 | trail; 0: none
    bool reverseZero = false;            // U+0000 maps to byte 0
};

bool isTableCodePage(CodePage codePage) {
    return codePage != kUtf8 && codePage != kGb18030 && codePage != kIso2022Jp &&
           codePage != 20932 && codePage != 51949;
}

// One character of the code page, or 0 when the bytes are none.
char16_t convertOne(iconv_t cd, const char* bytes, size_t size) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes);
    size_t inLeft = size;
    char out[8];
    char* outPtr = out;
    size_t outLeft = sizeof out;
    // The flush gives what a composing code page (1255, 1258) holds back.
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
        outPtr - out != 2) {
        return 0;
    }
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                 static_cast<unsigned char>(out[1]) << 8);
}

std::unique_ptr<TableCodec> buildCodec(CodePage codePage) {
    Converter cd("UTF-16LE", iconvName(codePage));
    if (!cd.valid()) {
        return nullptr;
    }
    auto codec = std::make_unique<TableCodec>();
    codec->doubleByte = isLeadByte(codePage, 0x81) || isLeadByte(codePage, 0xE0);
    codec->reverse.assign(65536, 0);
    for (int byte = 0; byte < 256; ++byte) {
        const char single = static_cast<char>(byte);
        char16_t unit = 0;
        if (!(codec->doubleByte && isLeadByte(codePage, static_cast<unsigned char>(byte)))) {
            unit = byte == 0 ? 0 : convertOne(cd.handle(), &single, 1);
            if (byte != 0 && unit == 0) {
                unit = 0xFFFD;
            } else if (codec->reverse[unit] == 0) {
                codec->reverse[unit] = static_cast<std::uint16_t>(byte);
            }
        } else {
            unit = 0xFFFD;
        }
        codec->single[static_cast<size_t>(byte)] = unit;
    }
    codec->reverseZero = true;
    if (!codec->doubleByte) {
        return codec;
    }
    codec->pairs.assign(65536, 0);
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        if (!isLeadByte(codePage, static_cast<unsigned char>(lead))) {
            continue;
        }
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char16_t unit = convertOne(cd.handle(), pair, 2);
            if (unit == 0 || unit == 0xFFFD) {
                continue;
            }
            const std::uint16_t code = static_cast<std::uint16_t>(lead << 8 | trail);
            codec->pairs[code] = unit;
            if (codec->reverse[unit] == 0) {
                codec->reverse[unit] = code;
            }
        }
    }
    return codec;
}

const TableCodec* tableCodec(CodePage codePage) {
    if (!isTableCodePage(codePage)) {
        return nullptr;
    }
    static std::mutex mutex;
    static std::map<CodePage, std::unique_ptr<TableCodec>> codecs;
    std::lock_guard lock(mutex);
    auto found = codecs.find(codePage);
    if (found == codecs.end()) {
        found = codecs.emplace(codePage, buildCodec(codePage)).first;
    }
    return found->second.get();
}

std::u16string tableToUtf16(const TableCodec& codec, CodePage codePage, std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = p[i];
        if (byte < 0x80 || !codec.doubleByte || !isLeadByte(codePage, byte)) {
            out.push_back(codec.single[byte]);
            continue;
        }
        const char16_t unit = i + 1 < size ? codec.pairs[byte << 8 | p[i + 1]] : 0;
        if (unit == 0) {
            out.push_back(u'\uFFFD');
            continue;
        }
        out.push_back(unit);
        ++i;
    }
    return out;
}

std::string tableFromUtf16(const TableCodec& codec, std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * (codec.doubleByte ? 2 : 1));
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const std::uint16_t code = codec.reverse[unit];
        if (code == 0 && unit != 0) {
            // As on Windows, each unit of a surrogate pair gives its own default character.
            out.push_back('?');
        } else if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        } else {
            out.push_back(static_cast<char>(code));
        }
    }
    return out;
}

}  // namespace

CodePage systemCodePage() {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
        return kUtf8;
    }
    const CodePage codePage = codePageOfCodeSet(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    // ASCII-only locales such as C and POSIX name no code page of their own.
    return codePage == 0 || codePage == 20127 ? kUtf8 : codePage;
}

bool isSupported(CodePage codePage) {
    return converter(codePage, true).valid() && converter(codePage, false).valid();
}

std::u16string toUtf16(CodePage codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    if (const TableCodec* codec = tableCodec(codePage)) {
        return tableToUtf16(*codec, codePage, bytes);
    }
    Converter& cd = converter(codePage, true);
    std::string raw;
    if (cd.valid()) {
        std::string replacement;
        appendUnit(replacement, u'\uFFFD');
        raw = runIconv(cd, bytes, 1, replacement);
    } else {
        for (char byte : bytes) {
            appendUnit(raw, static_cast<unsigned char>(byte) < 0x80 ? byte : u'\uFFFD');
        }
    }
    std::u16string text(raw.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                        static_cast<unsigned char>(raw[2 * i + 1]) << 8);
    }
    return text;
}

std::string fromUtf16(CodePage codePage, std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    if (const TableCodec* codec = tableCodec(codePage)) {
        return tableFromUtf16(*codec, text);
    }
    std::string raw;
    raw.reserve(text.size() * 2);
    for (char16_t unit : text) {
        appendUnit(raw, unit);
    }
    Converter& cd = converter(codePage, false);
    if (!cd.valid()) {
        std::string out;
        for (char16_t unit : text) {
            out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        }
        return out;
    }
    return runIconv(cd, raw, 2, codePage == kUtf8 ? "\xEF\xBF\xBD" : "?");
}

bool isLeadByte(CodePage codePage, unsigned char byte) {
    switch (codePage) {
        case 932:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case kGbk:
        case 949:
        case kBig5:
        case kGb18030:
            return byte >= 0x81 && byte <= 0xFE;
        default:
            return false;
    }
}

bool isLetter(unsigned char byte) {
    return (classTable()[byte] & kLetter) != 0;
}

bool isLetterOrDigit(unsigned char byte) {
    return (classTable()[byte] & kLetterOrDigit) != 0;
}

}  // namespace guide::platform::codepage
