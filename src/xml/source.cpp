#include "xml/source.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "xml/scan.h"

namespace guide::xml {
namespace cp = guide::platform::codepage;
namespace {

// Raw bytes read from a stream at a time, and decoded at a time.
constexpr std::size_t kReadSize = 65536;
constexpr std::size_t kDecodeSize = 65536;

bool isGb18030Digit(unsigned char byte) {
    return byte >= 0x30 && byte <= 0x39;
}

// UTF-8 to UTF-16; bytes that start no valid sequence become U+FFFD, one each.
void utf8ToUtf16(std::string_view bytes, std::u16string& out) {
    out.clear();
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned lead = *p;
        if (lead < 0x80) {
            out.push_back(static_cast<char16_t>(lead));
            ++p;
            continue;
        }
        int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (lead > 0xF4) {
            length = 0;
        }
        std::uint32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && end - p >= length;
        for (int i = 1; valid && i < length; ++i) {
            valid = (p[i] & 0xC0) == 0x80;
            code = code << 6 | (p[i] & 0x3F);
        }
        if (valid && ((length == 3 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
                      (length == 4 && (code < 0x10000 || code > 0x10FFFF)))) {
            valid = false;
        }
        if (!valid) {
            out.push_back(u'\uFFFD');
            ++p;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        p += length;
    }
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
void utf16ToUtf8(std::u16string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t code = text[i];
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
            continue;
        }
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | code >> 6));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | code >> 12));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | code >> 18));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        }
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

// What each byte and each double-byte pair of a code page becomes in the internal code page,
// made once through the code-page service: decoding then costs one lookup per character.
struct TXmlDecodeTable {
    struct TEntry {
        std::uint8_t size;  // 0: no character
        char bytes[7];
    };
    bool lead[256] = {};
    TEntry single[256] = {};
    std::vector<TEntry> pairs;
};

namespace {

TXmlDecodeTable::TEntry entryOf(const std::string& bytes) {
    TXmlDecodeTable::TEntry entry{};
    if (!bytes.empty() && bytes.size() <= sizeof entry.bytes) {
        entry.size = static_cast<std::uint8_t>(bytes.size());
        std::memcpy(entry.bytes, bytes.data(), bytes.size());
    }
    return entry;
}

std::unique_ptr<TXmlDecodeTable> buildDecodeTable(CodePage codePage, CodePage internal) {
    auto table = std::make_unique<TXmlDecodeTable>();
    const std::string replacement = cp::fromUtf16(internal, u"\uFFFD");
    bool anyLead = false;
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        table->lead[byte] = byte >= 0x80 && cp::isLeadByte(codePage, b);
        anyLead = anyLead || table->lead[byte];
        const char single = static_cast<char>(byte);
        const std::u16string wide =
            table->lead[byte] ? std::u16string(u"\uFFFD") : cp::toUtf16(codePage, {&single, 1});
        table->single[byte] =
            entryOf(wide.size() == 1 ? cp::fromUtf16(internal, wide) : replacement);
    }
    if (!anyLead) {
        return table;
    }
    table->pairs.resize(65536);
    for (int lead = 0x80; lead < 256; ++lead) {
        if (!table->lead[lead]) {
            continue;
        }
        for (int trail = 0; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string wide = cp::toUtf16(codePage, {pair, 2});
            if (wide.size() == 1 && wide[0] != u'\uFFFD') {
                table->pairs[static_cast<std::size_t>(lead << 8 | trail)] =
                    entryOf(cp::fromUtf16(internal, wide));
            }
        }
    }
    return table;
}

// Tables for stateless code pages other than UTF-8, shared by all readers.
const TXmlDecodeTable* decodeTableFor(CodePage codePage, CodePage internal) {
    if (codePage == cp::kUtf8 || codePage == cp::kIso2022Jp) {
        return nullptr;
    }
    static std::mutex mutex;
    static std::map<std::pair<CodePage, CodePage>, std::unique_ptr<TXmlDecodeTable>> tables;
    std::lock_guard lock(mutex);
    auto& slot = tables[{codePage, internal}];
    if (!slot) {
        slot = buildDecodeTable(codePage, internal);
    }
    return slot.get();
}

}  // namespace

TXmlSource::TXmlSource(std::string_view text)
    : raw_(text.data()), rawSize_(text.size()), internal_(cp::internalCodePage()) {}

TXmlSource::TXmlSource(TXmlByteInput& input)
    : input_(&input), inputEnded_(false), internal_(cp::internalCodePage()) {}

bool TXmlSource::fetchRaw() {
    if (inputEnded_) {
        return false;
    }
    // Keeps the bytes not yet decoded (an incomplete character) in front of the new ones.
    const std::size_t kept = rawSize_ - rawPos_;
    if (rawBuffer_.empty()) {
        rawBuffer_.resize(kReadSize);
    }
    std::memmove(rawBuffer_.data(), rawBuffer_.data() + rawPos_, kept);
    if (rawBuffer_.size() < kept + kReadSize) {
        rawBuffer_.resize(kept + kReadSize);
    }
    const std::size_t got = input_->Read(rawBuffer_.data() + kept, kReadSize);
    raw_ = rawBuffer_.data();
    rawPos_ = 0;
    rawSize_ = kept + got;
    segmentStart_ = 0;
    segmentSize_ = 0;
    if (got == 0) {
        inputEnded_ = true;
    }
    return got != 0;
}

bool TXmlSource::Refill() {
    if (cur < end) {
        return true;
    }
    if (keeper_ != nullptr && !WindowIsCallersText()) {
        keeper_->KeepWindow();
    }
    passWindow(end);
    const bool more = passesThrough() ? nextPassThrough() : nextDecoded();
    startWindow();
    return more;
}

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr std::uint64_t kLowBits = 0x0101010101010101u;

std::uint64_t wordAt(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The sum of the eight byte lanes of a word.
std::int64_t sumOfLanes(std::uint64_t lanes) {
    const std::uint64_t pairs =
        (lanes & 0x00FF00FF00FF00FFu) + ((lanes >> 8) & 0x00FF00FF00FF00FFu);
    return static_cast<std::int64_t>((pairs * 0x0001000100010001u) >> 48);
}

// How many bytes of [begin, end) the test marks, a word at a time: `marks` gives a word with 1 in
// each byte lane that counts. Lanes are summed every 255 words, before one could overflow.
template <class Marks>
std::int64_t countMarked(const char* begin, const char* end, Marks marks) {
    std::int64_t count = 0;
    while (end - begin >= 8) {
        std::uint64_t lanes = 0;
        for (int i = 0; i < 255 && end - begin >= 8; ++i, begin += 8) {
            lanes += marks(wordAt(begin));
        }
        count += sumOfLanes(lanes);
    }
    std::uint64_t last = 0;
    std::memcpy(&last, begin, static_cast<std::size_t>(end - begin));
    // The bytes beyond the end are 0, which no test marks.
    return count + sumOfLanes(marks(last) & ((std::uint64_t{1} << (8 * (end - begin))) - 1));
}

// The line feeds in [begin, end).
std::int64_t countLineFeeds(const char* begin, const char* end) {
    return countMarked(begin, end, [](std::uint64_t word) {
        const std::uint64_t x = word ^ (kLowBits * 0x0A);
        // The high bit of each byte is set where the byte is not 0, that is not a line feed.
        const std::uint64_t nonZero = ((x & ~kHighBits) + ~kHighBits) | x;
        return (~nonZero & kHighBits) >> 7;
    });
}

// The characters of UTF-8 in [begin, end): every byte but the continuation bytes.
std::int64_t countUtf8Characters(const char* begin, const char* end) {
    const std::int64_t continuation = countMarked(
        begin, end, [](std::uint64_t word) { return (word & ~(word << 1) & kHighBits) >> 7; });
    return (end - begin) - continuation;
}

}  // namespace

std::int64_t TXmlSource::charactersIn(const char* begin, const char* end, CodePage codePage) const {
    if (codePage == cp::kUtf8) {
        return countUtf8Characters(begin, end);
    }
    std::int64_t count = 0;
    for (const char* p = begin; p < end; ++count) {
        p += p + 1 < end && cp::isLeadByte(codePage, static_cast<unsigned char>(*p)) ? 2 : 1;
    }
    return count;
}

void TXmlSource::countPassed(const char* from, const char* upTo, CodePage codePage) const {
    const std::int64_t lines = countLineFeeds(from, upTo);
    if (lines == 0) {
        columnBefore_ += charactersIn(from, upTo, codePage);
        return;
    }
    linesBefore_ += lines;
    const char* lineStart = upTo;
    while (lineStart > from && lineStart[-1] != '\n') {
        --lineStart;
    }
    columnBefore_ = charactersIn(lineStart, upTo, codePage);
}

void TXmlSource::countPending() const {
    if (pendingFrom_ != nullptr) {
        countPassed(pendingFrom_, pendingTo_, pendingCodePage_);
        pendingFrom_ = pendingTo_ = nullptr;
    }
}

void TXmlSource::passWindow(const char* upTo) {
    cachedAt_ = nullptr;
    if (countFrom_ == nullptr || upTo == nullptr || upTo <= countFrom_) {
        return;
    }
    // The caller's bytes stay: they are counted only when a position is asked for. A decoded
    // window passed whole is counted on the raw bytes it came from, whose line feeds are the
    // same in every supported encoding.
    const char* from = nullptr;
    const char* to = nullptr;
    CodePage codePage = internal_;
    if (WindowIsCallersText()) {
        from = countFrom_;
        to = upTo;
    } else if (input_ == nullptr && countFrom_ == windowStart_ && upTo == end) {
        from = raw_ + segmentStart_;
        to = from + segmentSize_;
        codePage = codePage_;
    }
    if (from != nullptr && pendingFrom_ != nullptr &&
        (pendingTo_ != from || pendingCodePage_ != codePage)) {
        countPending();
    }
    if (from == nullptr) {
        countPending();
        countPassed(countFrom_, upTo, internal_);
    } else if (pendingFrom_ != nullptr) {
        pendingTo_ = to;
    } else {
        pendingFrom_ = from;
        pendingTo_ = to;
        pendingCodePage_ = codePage;
    }
    countFrom_ = upTo;
}

void TXmlSource::startWindow() {
    cachedAt_ = nullptr;
    countFrom_ = cur;
    windowStart_ = cur;
    if (firstWindow_ && cur != nullptr) {
        firstWindow_ = false;
        if (end - cur >= 3 && std::string_view(cur, 3) == "\xEF\xBB\xBF") {
            countFrom_ = cur + 3;
        }
    }
}

TXmlPosition TXmlSource::PositionOfCursor() const {
    countPending();
    const char* upTo = cur != nullptr ? cur : end;
    // A reader that asks again and again (for every node) goes on from its last answer.
    const bool goOn = cachedAt_ != nullptr && upTo != nullptr && cachedAt_ <= upTo;
    const char* from = goOn ? cachedAt_ : countFrom_;
    TXmlPosition position =
        goOn ? cachedPosition_ : TXmlPosition{linesBefore_ + 1, columnBefore_ + 1};
    if (from == nullptr || upTo == nullptr || upTo <= from) {
        return position;
    }
    const std::int64_t lines = countLineFeeds(from, upTo);
    if (lines == 0) {
        position.column += charactersIn(from, upTo, internal_);
    } else {
        position.line += lines;
        const char* lineStart = upTo;
        while (lineStart > from && lineStart[-1] != '\n') {
            --lineStart;
        }
        position.column = 1 + charactersIn(lineStart, upTo, internal_);
    }
    cachedAt_ = upTo;
    cachedPosition_ = position;
    return position;
}

bool TXmlSource::nextPassThrough() {
    while (rawPos_ == rawSize_) {
        if (!fetchRaw()) {
            cur = end = nullptr;
            return false;
        }
    }
    windowIsRaw_ = true;
    cur = raw_ + rawPos_;
    end = raw_ + rawSize_;
    segmentStart_ = rawPos_;
    segmentSize_ = rawSize_ - rawPos_;
    rawPos_ = rawSize_;
    return true;
}

std::size_t TXmlSource::completeUtf8Prefix(const char* bytes, std::size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    // Back to the start of the last sequence; cut there when it is incomplete.
    for (std::size_t back = 1; back <= std::min<std::size_t>(4, size); ++back) {
        const unsigned char byte = p[size - back];
        if (byte < 0x80) {
            return size;
        }
        if (byte >= 0xC0) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return length > back ? size - back : size;
        }
    }
    return size;
}

std::size_t TXmlSource::decodeWithTable(std::string_view bytes, bool final) {
    const TXmlDecodeTable& table = *table_;
    // The buffer only grows, so that no chunk pays for clearing it.
    if (decoded_.size() < bytes.size() * 4 + 8) {
        decoded_.resize(bytes.size() * 4 + 8);
    }
    char* out = decoded_.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char byte = *p;
        if (byte < 0x80) {
            // Bytes below 0x80 stand for themselves. The output never runs ahead of three
            // times the input, so the buffer has room for the copy's overshoot.
            p = XmlCopyAscii(p, end, out);
            continue;
        }
        const TXmlDecodeTable::TEntry* entry = &table.single[byte];
        std::size_t length = 1;
        if (table.lead[byte]) {
            // A character cut by the end of the chunk waits for the bytes that follow it.
            if (!final && (end - p < 2 ||
                           (codePage_ == cp::kGb18030 && end - p < 4 && isGb18030Digit(p[1])))) {
                break;
            }
            if (codePage_ == cp::kGb18030 && end - p >= 4 && isGb18030Digit(p[1])) {
                // Four-byte codes are rare: the service converts them one by one.
                const std::string four = cp::fromUtf16(
                    internal_,
                    cp::toUtf16(codePage_, std::string_view(reinterpret_cast<const char*>(p), 4)));
                std::memcpy(out, four.data(), std::min<std::size_t>(four.size(), 16));
                out += std::min<std::size_t>(four.size(), 16);
                p += 4;
                continue;
            }
            if (end - p >= 2 && table.pairs[static_cast<std::size_t>(byte << 8 | p[1])].size != 0) {
                entry = &table.pairs[static_cast<std::size_t>(byte << 8 | p[1])];
                length = 2;
            }
        }
        // All of an entry's room is copied, a fixed size that needs no call: the buffer has
        // 8 bytes to spare beyond the longest output.
        std::memcpy(out, entry->bytes, sizeof entry->bytes);
        out += entry->size;
        p += length;
    }
    decodedSize_ = static_cast<std::size_t>(out - decoded_.data());
    return static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(bytes.data()));
}

std::size_t TXmlSource::decode(std::string_view bytes, bool final) {
    if (table_ != nullptr) {
        return decodeWithTable(bytes, final);
    }
    // Stateful encodings come whole; UTF-8 is cut after its last complete sequence.
    if (!final && codePage_ == cp::kUtf8) {
        bytes = bytes.substr(0, completeUtf8Prefix(bytes.data(), bytes.size()));
    }
    if (codePage_ == cp::kUtf8) {
        utf8ToUtf16(bytes, wide_);
    } else {
        wide_ = cp::toUtf16(codePage_, bytes);
    }
    if (internal_ == cp::kUtf8) {
        utf16ToUtf8(wide_, decoded_);
    } else {
        decoded_ = cp::fromUtf16(internal_, wide_);
    }
    decodedSize_ = decoded_.size();
    return bytes.size();
}

bool TXmlSource::nextDecoded() {
    for (;;) {
        std::size_t available = rawSize_ - rawPos_;
        // A stateful encoding is decoded in one piece, so that no shift state is cut.
        if (codePage_ == cp::kIso2022Jp && !inputEnded_) {
            while (fetchRaw()) {
            }
            continue;
        }
        const std::size_t take =
            codePage_ == cp::kIso2022Jp ? available : std::min(available, kDecodeSize);
        const bool final = take == available && inputEnded_;
        const std::size_t complete =
            take == 0 ? 0 : decode(std::string_view(raw_ + rawPos_, take), final);
        if (complete == 0) {
            if (available == 0 && inputEnded_) {
                cur = end = nullptr;
                return false;
            }
            if (!fetchRaw() && rawSize_ == rawPos_) {
                cur = end = nullptr;
                return false;
            }
            continue;
        }
        segmentStart_ = rawPos_;
        segmentSize_ = complete;
        rawPos_ += complete;
        if (decodedSize_ == 0) {
            continue;
        }
        windowIsRaw_ = false;
        cur = decoded_.data();
        end = cur + decodedSize_;
        return true;
    }
}

std::size_t TXmlSource::rawPositionOfCursor() const {
    if (cur == nullptr) {
        return rawPos_;
    }
    if (windowIsRaw_) {
        return static_cast<std::size_t>(cur - raw_);
    }
    // ">" is the same single byte in every supported code page and never part of another
    // character, so the n-th ">" of the decoded window is the n-th ">" of its raw bytes.
    const std::size_t before =
        static_cast<std::size_t>(std::count(static_cast<const char*>(decoded_.data()), cur, '>'));
    const char* segment = raw_ + segmentStart_;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < segmentSize_; ++i) {
        if (segment[i] == '>' && ++seen == before) {
            return segmentStart_ + i + 1;
        }
    }
    return segmentStart_ + (before == 0 ? 0 : segmentSize_);
}

void TXmlSource::SetCodePage(CodePage codePage) {
    if (codePage == codePage_) {
        return;
    }
    const bool same = passesThrough() && (codePage == 0 || codePage == internal_);
    if (!same) {
        rawPos_ = rawPositionOfCursor();
        passWindow(cur);
        countFrom_ = nullptr;
        cachedAt_ = nullptr;
        cur = end = nullptr;
    }
    codePage_ = codePage;
    table_ = passesThrough() ? nullptr : decodeTableFor(codePage_, internal_);
}

}  // namespace guide::xml
