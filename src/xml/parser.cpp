// A single-pass reader of XML text. Nesting is followed with an explicit stack rather than
// recursion, so deep input costs heap, not stack.
#include "xml/parser.h"

#include <array>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "xml/encodings.h"
#include "xml/format.h"
#include "xml/messages.h"
#include "xml/scan.h"

namespace guide::xml {
namespace cp = guide::platform::codepage;
namespace {

// Character classes of the bytes of the internal code page.
enum : std::uint8_t { kBlank = 1, kNameStart = 2, kNameChar = 4 };

using TClassTable = std::array<std::uint8_t, 256>;

TClassTable makeClassTable() {
    TClassTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        std::uint8_t bits = 0;
        const auto b = static_cast<unsigned char>(byte);
        if (byte <= 32) {
            bits |= kBlank;
        }
        if (byte == '_' || cp::isLetter(b)) {
            bits |= kNameStart | kNameChar;
        }
        if (cp::isLetterOrDigit(b) || byte == '-' || byte == '.' || byte == ':') {
            bits |= kNameChar;
        }
        table[static_cast<std::size_t>(byte)] = bits;
    }
    return table;
}

// The classes follow the internal code page, which tests may change between loads.
const TClassTable& classTable() {
    static std::mutex mutex;
    static CodePage madeFor = 0;
    static TClassTable table{};
    const CodePage current = cp::internalCodePage();
    std::lock_guard lock(mutex);
    if (madeFor != current) {
        table = makeClassTable();
        madeFor = current;
    }
    return table;
}

template <class Word>
inline Word loadWord(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Names are short: they compare faster in line, a word at a time with the last word
// overlapping, than through the library call.
inline bool sameBytes(const char* a, const char* b, std::size_t count) {
    if (count >= 8) {
        for (std::size_t i = 0; i + 8 < count; i += 8) {
            if (loadWord<std::uint64_t>(a + i) != loadWord<std::uint64_t>(b + i)) {
                return false;
            }
        }
        return loadWord<std::uint64_t>(a + count - 8) == loadWord<std::uint64_t>(b + count - 8);
    }
    if (count >= 4) {
        return ((loadWord<std::uint32_t>(a) ^ loadWord<std::uint32_t>(b)) |
                (loadWord<std::uint32_t>(a + count - 4) ^
                 loadWord<std::uint32_t>(b + count - 4))) == 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

std::string charText(char c) {
    return std::string(1, c);
}

// Appends a Unicode code point in the internal code page.
void appendCodePoint(std::string& out, std::uint32_t code, CodePage internal) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
        return;
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
        code = 0xFFFD;
    }
    std::u16string wide;
    if (code >= 0x10000) {
        wide.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
        wide.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
        wide.push_back(static_cast<char16_t>(code));
    }
    out += cp::fromUtf16(internal, wide);
}

// It keeps the window for the source: staged attribute values may lie in it.
class TXmlParser final : private TXmlSource::TWindowKeeper {
  public:
    TXmlParser(TXmlDocument& document, TXmlSource& source)
        : document_(document),
          source_(source),
          table_(*document.Table()),
          classes_(classTable()),
          preserve_(document.PreserveWhiteSpace()),
          keep_(document.KeepsPositions()),
          internal_(cp::internalCodePage()) {}

    void Run();

  private:
    bool more() { return source_.More(); }
    char current() const { return *source_.cur; }
    void advance() { ++source_.cur; }
    bool is(std::uint8_t cls) const {
        return (classes_[static_cast<unsigned char>(*source_.cur)] & cls) != 0;
    }
    const char* scanNameChars(const char* p) const {
        while (p < source_.end && (classes_[static_cast<unsigned char>(*p)] & kNameChar) != 0) {
            ++p;
        }
        return p;
    }

    // The fast paths are in line; the slow ones stay out of line, so that they do not burden the
    // callers with their registers.
    void skipBlanks() {
        if (source_.cur < source_.end && !is(kBlank)) {
            return;
        }
        skipBlanksSlow();
    }
    [[gnu::noinline]] void skipBlanksSlow();
    void expectChar(char c) {
        if (source_.cur < source_.end && *source_.cur == c) {
            ++source_.cur;
            return;
        }
        expectCharSlow(c);
    }
    [[gnu::noinline]] void expectCharSlow(char c);
    void expectText(std::string_view text) {
        if (static_cast<std::size_t>(source_.end - source_.cur) >= text.size() &&
            sameBytes(source_.cur, text.data(), text.size())) {
            source_.cur += text.size();
            return;
        }
        expectTextSlow(text);
    }
    [[gnu::noinline]] void expectTextSlow(std::string_view text);
    // Names recur: the last name seen in each slot is tried before the name table.
    NameId intern(std::string_view name) {
        const auto first = static_cast<unsigned char>(name.front());
        const auto last = static_cast<unsigned char>(name.back());
        NameId& cached = recentNames_[(name.size() * 31 + first * 7 + last) % kRecentNames];
        const std::string_view known = TXmlNameTable::TextOf(cached);
        if (known.size() != name.size() || !sameBytes(known.data(), name.data(), name.size())) {
            cached = table_.Intern(name);
        }
        return cached;
    }
    // A name; it lies in the window (no copy) unless it crosses the window's end.
    std::string_view readName(std::string& buffer) {
        const char* start = source_.cur;
        if (start < source_.end && is(kNameStart)) {
            const char* p = scanNameChars(start + 1);
            if (p < source_.end) {
                source_.cur = p;
                return std::string_view(start, static_cast<std::size_t>(p - start));
            }
        }
        return readNameSlow(buffer);
    }
    [[gnu::noinline]] std::string_view readNameSlow(std::string& buffer);
    // Appends the value between the quotes, references resolved.
    void readQuoted(std::string& out);
    void readReference(std::string& out);
    void readUntil(std::string_view terminator, std::string& out);
    void skipDoctype();
    void skipSubsetMarkup();
    std::string_view textBeforeMarkup();
    void readText(TXmlNode& parent);
    // Most elements have no attribute: that is found in line, before the call.
    void readAttributes(TXmlNode& node) {
        skipBlanks();
        if (more() && is(kNameStart)) {
            readAttributeList(node);
        }
    }
    void readAttributeList(TXmlNode& node);
    // An attribute read but not yet stored. Its value lies in the window (`bytes`), or at
    // `offset` in values_ when it had to be resolved, or in kept_ when the window it lay in was
    // about to be refilled.
    struct TStagedAttr {
        NameId name;
        const char* bytes;
        std::size_t offset;
        std::size_t size;
        bool kept = false;
    };
    // Copies the values that lie in the window before a refill overwrites it. They go to a
    // buffer of their own: a refill may come while a resolved value is being added to values_.
    void KeepWindow() override;
    // Keeps the staged values while a tag's attributes are read.
    class TKeeping {
      public:
        explicit TKeeping(TXmlParser& parser) : source_(parser.source_) {
            source_.SetWindowKeeper(&parser);
        }
        ~TKeeping() { source_.SetWindowKeeper(nullptr); }
        TKeeping(const TKeeping&) = delete;
        TKeeping& operator=(const TKeeping&) = delete;

      private:
        TXmlSource& source_;
    };
    // Reads the value between the quotes, references resolved.
    TStagedAttr quotedValue(NameId name);
    void stageAttr(const TStagedAttr& attr);
    std::string_view valueOf(const TStagedAttr& attr) const {
        if (attr.bytes != nullptr) {
            return {attr.bytes, attr.size};
        }
        return std::string_view(attr.kept ? kept_ : values_).substr(attr.offset, attr.size);
    }
    void readMarkup(TXmlNode& parent);
    // Appends a node the parser made, noting where it began when the document asks for that.
    void append(TXmlNode& parent, TXmlNode* node, const TXmlPosition& at) {
        parent.AppendFreshChild(node);
        if (keep_) {
            document_.NotePosition(node, at);
        }
    }
    void readElement(TXmlNode& parent);
    void readProcessingInstruction(TXmlNode& parent);
    void closeElement();

    TXmlDocument& document_;
    TXmlSource& source_;
    TXmlNameTable& table_;
    const TClassTable& classes_;
    const bool preserve_;
    const bool keep_;
    const CodePage internal_;
    // Where the markup being read began, when the document keeps positions.
    TXmlPosition markupAt_;
    // The elements whose closing tag is still to come, innermost last.
    std::vector<TXmlElement*> open_;
    // The node whose content is being read.
    TXmlNode* parent_ = nullptr;
    // Reused token buffers: names, values, texts, and the name inside a reference.
    std::string name_;
    std::string value_;
    std::string text_;
    std::string referenceName_;
    static constexpr std::size_t kRecentNames = 256;
    std::array<NameId, kRecentNames> recentNames_{};
    // The attributes of the tag being read.
    std::vector<TStagedAttr> staged_;
    std::string values_;
    std::string kept_;
    // Finds an attribute by name in constant time once an element holds many of them.
    std::unordered_map<const TXmlNameRec*, std::size_t> attrIndex_;
};

void TXmlParser::skipBlanksSlow() {
    while (more()) {
        source_.cur = XmlSkipBlanks(source_.cur, source_.end);
        if (source_.cur < source_.end) {
            return;
        }
    }
}

void TXmlParser::expectCharSlow(char c) {
    if (!more() || current() != c) {
        throw EXmlError(XmlFormat(msg::kCharExpected, charText(c)));
    }
    advance();
}

void TXmlParser::expectTextSlow(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!more() || current() != text[i]) {
            throw EXmlError(XmlFormat(msg::kTextExpected, text.substr(i)));
        }
        advance();
    }
}

std::string_view TXmlParser::readNameSlow(std::string& buffer) {
    if (!more() || !is(kNameStart)) {
        throw EXmlError(msg::kNameStart);
    }
    const char* start = source_.cur;
    const char* p = scanNameChars(start + 1);
    source_.cur = p;
    if (p < source_.end) {
        // The whole name lies in the window: no copy.
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }
    buffer.assign(start, static_cast<std::size_t>(p - start));
    while (more() && is(kNameChar)) {
        start = source_.cur;
        p = scanNameChars(start);
        buffer.append(start, static_cast<std::size_t>(p - start));
        source_.cur = p;
    }
    return buffer;
}

void TXmlParser::readReference(std::string& out) {
    advance();  // "&"
    if (!more()) {
        throw EXmlError(msg::kEntityExpected);
    }
    if (current() == '#') {
        advance();
        if (!more()) {
            throw EXmlError(msg::kNumberExpected);
        }
        const bool hex = current() == 'x';
        if (hex) {
            advance();
        }
        std::uint32_t code = 0;
        bool digits = false;
        while (more()) {
            const char c = current();
            int digit = -1;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (hex && c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (hex && c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            }
            if (digit < 0) {
                break;
            }
            // Saturates: any code point above U+10FFFF is out of range alike.
            code = code > 0x10FFFF ? code : code * (hex ? 16 : 10) + static_cast<unsigned>(digit);
            digits = true;
            advance();
        }
        if (!digits) {
            throw EXmlError(hex ? msg::kHexNumberExpected : msg::kNumberExpected);
        }
        expectChar(';');
        appendCodePoint(out, code, internal_);
        return;
    }
    std::string_view entity = readName(referenceName_);
    if (source_.cur < source_.end && *source_.cur == ';') {
        ++source_.cur;
    } else {
        // Reading on may move the window under a name that lies in it.
        if (entity.data() != referenceName_.data()) {
            referenceName_.assign(entity);
        }
        expectChar(';');
        entity = referenceName_;
    }
    if (entity == "amp") {
        out.push_back('&');
    } else if (entity == "quot") {
        out.push_back('"');
    } else if (entity == "lt") {
        out.push_back('<');
    } else if (entity == "gt") {
        out.push_back('>');
    } else if (entity == "apos") {
        out.push_back('\'');
    } else {
        throw EXmlError(XmlFormat(msg::kUnknownEntity, entity));
    }
}

void TXmlParser::readQuoted(std::string& out) {
    const char quote = current();
    advance();
    for (;;) {
        if (!more()) {
            throw EXmlError(XmlFormat(msg::kQuotedExpected, charText(quote)));
        }
        const char* start = source_.cur;
        const char* p = XmlFindAny(start, source_.end, '&', '<', quote);
        out.append(start, static_cast<std::size_t>(p - start));
        source_.cur = p;
        if (p == source_.end) {
            continue;
        }
        const char c = *p;
        if (c == quote) {
            advance();
            return;
        }
        if (c == '<') {
            throw EXmlError(msg::kLessInAttribute);
        }
        readReference(out);
    }
}

void TXmlParser::readUntil(std::string_view terminator, std::string& out) {
    out.clear();
    const char last = terminator.back();
    for (;;) {
        if (!more()) {
            throw EXmlError(XmlFormat(msg::kQuotedExpected, terminator));
        }
        const char* start = source_.cur;
        const auto* found = static_cast<const char*>(
            std::memchr(start, last, static_cast<std::size_t>(source_.end - start)));
        const char* stop = found != nullptr ? found + 1 : source_.end;
        out.append(start, static_cast<std::size_t>(stop - start));
        source_.cur = stop;
        if (found != nullptr && out.size() >= terminator.size() &&
            std::string_view(out).substr(out.size() - terminator.size()) == terminator) {
            out.resize(out.size() - terminator.size());
            return;
        }
    }
}

// A document type is skipped whole, its internal subset too: a ">" in a literal, a comment or a
// declaration of the subset does not end it. Nothing in it is kept or expanded.
void TXmlParser::skipDoctype() {
    char quote = 0;
    bool inSubset = false;
    for (;;) {
        if (!more()) {
            throw EXmlError(XmlFormat(msg::kQuotedExpected, ">"));
        }
        const char c = current();
        advance();
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            inSubset = true;
        } else if (c == ']') {
            inSubset = false;
        } else if (c == '>' && !inSubset) {
            return;
        } else if (c == '<' && inSubset) {
            skipSubsetMarkup();
        }
    }
}

// After a "<" in the internal subset: comments and instructions may hold quotes, brackets and
// ">", so they are passed whole.
void TXmlParser::skipSubsetMarkup() {
    if (more() && current() == '?') {
        readUntil("?>", value_);
        return;
    }
    for (const char c : std::string_view("!--")) {
        if (!more() || current() != c) {
            return;
        }
        advance();
    }
    readUntil("-->", value_);
}

std::string_view TXmlParser::textBeforeMarkup() {
    const char* start = source_.cur;
    const char* p = XmlFindEither(start, source_.end, '<', '&');
    // Most texts hold no reference and lie in the window: they are read in place.
    if (p < source_.end && *p == '<') {
        source_.cur = p;
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }
    text_.clear();
    text_.append(start, static_cast<std::size_t>(p - start));
    source_.cur = p;
    for (;;) {
        if (!more()) {
            break;
        }
        start = source_.cur;
        p = XmlFindEither(start, source_.end, '<', '&');
        text_.append(start, static_cast<std::size_t>(p - start));
        source_.cur = p;
        if (p == source_.end) {
            continue;
        }
        if (*p == '<') {
            break;
        }
        readReference(text_);
    }
    return text_;
}

void TXmlParser::readText(TXmlNode& parent) {
    if (!preserve_) {
        // Most texts between tags are only indentation, which is dropped without a search.
        skipBlanks();
        if (!more() || current() == '<') {
            return;
        }
    } else if (!more()) {
        return;
    }
    const TXmlPosition at = keep_ ? source_.PositionOfCursor() : TXmlPosition{};
    std::string_view text = textBeforeMarkup();
    if (!preserve_) {
        while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) {
            text.remove_prefix(1);
        }
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) {
            text.remove_suffix(1);
        }
    }
    if (!text.empty()) {
        append(parent, new TXmlText(&table_, TXmlValue::String(text)), at);
    }
}

TXmlParser::TStagedAttr TXmlParser::quotedValue(NameId name) {
    // Most values hold no reference and lie in the window: they are read in place.
    const char* start = source_.cur + 1;
    const char* p = XmlFindAny(start, source_.end, '&', '<', current());
    if (p < source_.end && *p == current()) {
        source_.cur = p + 1;
        return {name, start, 0, static_cast<std::size_t>(p - start)};
    }
    const std::size_t offset = values_.size();
    readQuoted(values_);
    return {name, nullptr, offset, values_.size() - offset};
}

void TXmlParser::KeepWindow() {
    for (TStagedAttr& attr : staged_) {
        if (attr.bytes != nullptr) {
            const std::size_t offset = kept_.size();
            kept_.append(attr.bytes, attr.size);
            attr = {attr.name, nullptr, offset, attr.size, true};
        }
    }
}

void TXmlParser::readAttributeList(TXmlNode& node) {
    staged_.clear();
    values_.clear();
    kept_.clear();
    attrIndex_.clear();
    const TKeeping keeping(*this);
    do {
        const NameId name = intern(readName(name_));
        // Most attributes are written name="value", without blanks around the "=".
        if (source_.cur < source_.end && *source_.cur == '=') {
            ++source_.cur;
        } else {
            skipBlanks();
            expectChar('=');
        }
        if (source_.cur >= source_.end || (*source_.cur != '"' && *source_.cur != '\'')) {
            skipBlanks();
            if (!more()) {
                throw EXmlError(msg::kAttributeValueExpected);
            }
            if (current() != '"' && current() != '\'') {
                throw EXmlError(msg::kLineConstantExpected);
            }
        }
        stageAttr(quotedValue(name));
        skipBlanks();
    } while (more() && is(kNameStart));
    // Each value is made once, in its place, and the attributes are stored at their exact
    // number: most elements never get another one.
    auto& attrs = node.MutableAttrs();
    attrs.reserve(attrs.size() + staged_.size());
    for (const TStagedAttr& attr : staged_) {
        attrs.emplace_back(attr.name, TXmlValue::String(valueOf(attr)));
    }
}

void TXmlParser::stageAttr(const TStagedAttr& attr) {
    // A name given again replaces the earlier value in its place.
    if (staged_.size() >= 16 && attrIndex_.empty()) {
        for (std::size_t i = 0; i < staged_.size(); ++i) {
            attrIndex_.emplace(staged_[i].name.Record(), i);
        }
    }
    if (!attrIndex_.empty()) {
        auto [it, added] = attrIndex_.emplace(attr.name.Record(), staged_.size());
        if (!added) {
            staged_[it->second] = attr;
            return;
        }
    } else {
        for (TStagedAttr& earlier : staged_) {
            if (earlier.name == attr.name) {
                earlier = attr;
                return;
            }
        }
    }
    staged_.push_back(attr);
}

void TXmlParser::readProcessingInstruction(TXmlNode& parent) {
    advance();  // "?"
    const NameId target = intern(readName(name_));
    auto* instruction = new TXmlProcessingInstruction(&table_, target, {});
    append(parent, instruction, markupAt_);
    if (target != table_.XmlId()) {
        readUntil("?>", value_);
        instruction->SetData(value_);
        return;
    }
    readAttributes(*instruction);
    expectText("?>");
    const bool ofDocument = &parent == &document_;
    const TXmlValue* encoding = instruction->FindAttr(table_.EncodingId());
    const std::string encodingText = encoding != nullptr ? encoding->ToText() : std::string();
    if (!encodingText.empty()) {
        const auto codePage = XmlCodePageOfEncoding(encodingText);
        if (!codePage) {
            throw EXmlError(XmlFormat(msg::kEncodingNotSupported, encodingText));
        }
        source_.SetCodePage(*codePage);
        if (ofDocument) {
            document_.SetEncoding(encodingText);
        }
    } else {
        source_.SetCodePage(cp::kUtf8);
        if (ofDocument) {
            document_.SetEncoding("UTF-8");
        }
    }
    const TXmlValue* version = instruction->FindAttr(table_.Intern("version"));
    const std::string versionText = version != nullptr ? version->ToText() : std::string();
    if (!versionText.empty() && ofDocument) {
        document_.SetVersion(versionText);
    }
}

void TXmlParser::readElement(TXmlNode& parent) {
    const NameId name = intern(readName(name_));
    if (!more()) {
        throw EXmlError(msg::kElementNotCompleted);
    }
    if (!is(kBlank) && current() != '/' && current() != '>') {
        throw EXmlError(msg::kInvalidElementNameSymbol);
    }
    if (open_.size() >= static_cast<std::size_t>(kXmlMaxDepth)) {
        throw EXmlError(msg::kNestedTooDeep);
    }
    auto* element = new TXmlElement(&table_, name);
    append(parent, element, markupAt_);
    readAttributes(*element);
    if (more() && current() == '/') {
        expectText("/>");
        return;
    }
    expectChar('>');
    open_.push_back(element);
    parent_ = element;
}

void TXmlParser::closeElement() {
    const TXmlElement* open = open_.back();
    advance();  // "/"
    expectText(TXmlNameTable::TextOf(open->Name()));
    skipBlanks();
    expectChar('>');
    open_.pop_back();
    parent_ = open_.empty() ? static_cast<TXmlNode*>(&document_) : open_.back();
}

void TXmlParser::readMarkup(TXmlNode& parent) {
    switch (current()) {
        case '?':
            readProcessingInstruction(parent);
            return;
        case '!':
            advance();
            if (!more()) {
                return;
            }
            if (current() == '-') {
                expectText("--");
                readUntil("-->", value_);
                append(parent, new TXmlComment(&table_, value_), markupAt_);
            } else if (current() == '[') {
                expectText("[CDATA[");
                readUntil("]]>", value_);
                append(parent, new TXmlCDATASection(&table_, value_), markupAt_);
            } else {
                expectText("DOCTYPE");
                skipDoctype();
            }
            return;
        default:
            readElement(parent);
            return;
    }
}

void TXmlParser::Run() {
    parent_ = &document_;
    for (;;) {
        readText(*parent_);
        if (more()) {
            if (keep_) {
                markupAt_ = source_.PositionOfCursor();
            }
            advance();  // "<"
        }
        if (!more()) {
            // Inside an element the input ended before its closing tag.
            if (!open_.empty()) {
                expectChar('/');
            }
            return;
        }
        if (current() == '/') {
            // At the top level a closing tag ends parsing; the rest is ignored.
            if (open_.empty()) {
                return;
            }
            closeElement();
            continue;
        }
        readMarkup(*parent_);
    }
}

}  // namespace

void XmlParseInto(TXmlDocument& document, TXmlSource& source) {
    TXmlParser parser(document, source);
    try {
        parser.Run();
    } catch (EXmlError& error) {
        if (!error.HasPosition()) {
            error.SetPosition(source.PositionOfCursor());
        }
        throw;
    }
}

}  // namespace guide::xml
