// Typed access: text, converted and choice attributes, and the element's CDATA and base64
// texts.
#include <cstdio>

#include "xml/format.h"
#include "xml/messages.h"
#include "xml/nodes.h"
#include "xml/value_convert.h"

namespace guide::xml {
namespace {

// Fills the numbered placeholders "%0:s", "%1:s" and "%2:s".
std::string formatNumbered(std::string_view message, const std::string_view (&arguments)[3]) {
    // Only the message is scanned, not the inserted arguments: an argument that itself contains
    // "%1:s" appears as it is.
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message.substr(i, 2) == "%0" || message.substr(i, 2) == "%1" ||
            message.substr(i, 2) == "%2") {
            // The two characters matched before guarantee i + 2 <= size, so substr gives an empty
            // view at the end of the message and does not throw.
            if (message.substr(i + 2, 2) == ":s") {
                out.append(arguments[message[i + 1] - '0']);
                // With the loop's own step this passes the four characters of a placeholder such
                // as "%0:s".
                i += 3;
                continue;
            }
        }
        // Everything else is copied unchanged, including "%0" without ":s" and numbers above 2.
        out += message[i];
    }
    return out;
}

std::string nameText(NameId id) {
    return std::string(TXmlNameTable::TextOf(id));
}

// Removes the element's text and CDATA children (a value it holds is text as well).
void dropTexts(TXmlNode& element) {
    TXmlNodeList& children = element.Children();
    // Runs from the last child to the first, so that a removal shifts only children already
    // visited. The test before the decrement also ends the loop at once for an empty list, where
    // an unsigned index could not go below 0.
    for (std::size_t i = children.Items().size(); i-- > 0;) {
        const TXmlNodeType kind = children.Items()[i]->Kind();
        if (kind == nt::kText || kind == nt::kCDATASection) {
            children.RemoveAt(i);
        }
    }
}

}  // namespace

// Text attributes.

std::string TXmlNode::AttrText(NameId id, std::string_view defaultText) {
    const TXmlValue* value = FindAttr(id);
    // The default stands in only for a missing attribute; one that is present with empty text
    // returns that empty text.
    return value != nullptr ? value->ToText() : std::string(defaultText);
}

std::string TXmlNode::AttrText(std::string_view name, std::string_view defaultText) {
    // The overloads that take a name turn it into its id and leave the work to the overload for
    // ids. Callers that use one attribute often can keep the id and spare the lookup.
    return AttrText(Intern(name), defaultText);
}

std::string TXmlNode::RequiredAttrText(NameId id) {
    const TXmlValue* value = FindAttr(id);
    // Only absence raises; an attribute with empty text counts as assigned.
    if (value == nullptr) {
        throw EXmlError(XmlFormat(msg::kAttributeNotAssigned, TXmlNameTable::TextOf(id)));
    }
    return value->ToText();
}

std::string TXmlNode::RequiredAttrText(std::string_view name) {
    return RequiredAttrText(Intern(name));
}

void TXmlNode::SetAttrText(NameId id, std::string_view text) {
    PutAttr(id, TXmlValue::String(text));
}

void TXmlNode::SetAttrText(std::string_view name, std::string_view text) {
    SetAttrText(Intern(name), text);
}

// Converted attributes.

bool TXmlNode::AttrBool(NameId id, bool defaultValue) {
    const TXmlValue* value = FindAttr(id);
    // The default does not cover a value that is present but cannot be converted: that case is
    // left to the conversion function. The integer, date and float readers below work the same
    // way.
    return value != nullptr ? XmlValueToBool(*value) : defaultValue;
}

bool TXmlNode::AttrBool(std::string_view name, bool defaultValue) {
    return AttrBool(Intern(name), defaultValue);
}

void TXmlNode::SetAttrBool(NameId id, bool value) {
    // Stored as a typed value, not as text; the setters for integers, dates and floats do
    // likewise.
    PutAttr(id, TXmlValue::Boolean(value));
}

void TXmlNode::SetAttrBool(std::string_view name, bool value) {
    SetAttrBool(Intern(name), value);
}

std::int32_t TXmlNode::AttrInt(NameId id, std::int32_t defaultValue) {
    const TXmlValue* value = FindAttr(id);
    return value != nullptr ? XmlValueToInt(*value) : defaultValue;
}

std::int32_t TXmlNode::AttrInt(std::string_view name, std::int32_t defaultValue) {
    return AttrInt(Intern(name), defaultValue);
}

void TXmlNode::SetAttrInt(NameId id, std::int32_t value) {
    PutAttr(id, TXmlValue::Int32(value));
}

void TXmlNode::SetAttrInt(std::string_view name, std::int32_t value) {
    SetAttrInt(Intern(name), value);
}

TDateTime TXmlNode::AttrDateTime(NameId id, TDateTime defaultValue) {
    const TXmlValue* value = FindAttr(id);
    return value != nullptr ? XmlValueToDateTime(*value) : defaultValue;
}

TDateTime TXmlNode::AttrDateTime(std::string_view name, TDateTime defaultValue) {
    return AttrDateTime(Intern(name), defaultValue);
}

void TXmlNode::SetAttrDateTime(NameId id, TDateTime value) {
    PutAttr(id, TXmlValue::Date(value));
}

void TXmlNode::SetAttrDateTime(std::string_view name, TDateTime value) {
    SetAttrDateTime(Intern(name), value);
}

double TXmlNode::AttrFloat(NameId id, double defaultValue) {
    const TXmlValue* value = FindAttr(id);
    return value != nullptr ? XmlValueToFloat(*value) : defaultValue;
}

double TXmlNode::AttrFloat(std::string_view name, double defaultValue) {
    return AttrFloat(Intern(name), defaultValue);
}

void TXmlNode::SetAttrFloat(NameId id, double value) {
    PutAttr(id, TXmlValue::Double(value));
}

void TXmlNode::SetAttrFloat(std::string_view name, double value) {
    SetAttrFloat(Intern(name), value);
}

std::int32_t TXmlNode::AttrHex(std::string_view name, std::int32_t defaultValue) {
    return AttrHex(Intern(name), defaultValue);
}

std::int32_t TXmlNode::AttrHex(NameId id, std::int32_t defaultValue) {
    const TXmlValue* value = FindAttr(id);
    if (value == nullptr) {
        return defaultValue;
    }
    // The "$" prefix marks the digits as hexadecimal for the integer parser: "1F" is passed as
    // "$1F" and gives 31. The error message below shows the text with the prefix.
    const std::string text = "$" + value->ToText();
    std::int32_t result = 0;
    if (!XmlTextToInt(text, result)) {
        throw EXmlError(XmlFormat(msg::kInvalidInteger, text));
    }
    return result;
}

void TXmlNode::SetAttrHex(std::string_view name, std::int32_t value, std::int32_t digits) {
    SetAttrHex(Intern(name), value, digits);
}

void TXmlNode::SetAttrHex(NameId id, std::int32_t value, std::int32_t digits) {
    char buffer[16];
    // The cast writes negative numbers as their 32-bit pattern: -1 becomes FFFFFFFF. Eight digits
    // are the longest result, so the buffer has room to spare.
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
    std::string text = buffer;
    // `digits` is a minimum width: 31 with 4 digits gives 001F, while a longer number is never
    // shortened. The sign is tested first because a negative width would become a huge size in the
    // cast.
    if (digits > 0 && text.size() < static_cast<std::size_t>(digits)) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    // Stored as text, since an integer value would lose the hexadecimal form and the leading
    // zeros.
    PutAttr(id, TXmlValue::String(text));
}

// Choice attributes.

std::int32_t TXmlNode::AttrChoice(std::string_view name, const std::vector<std::string>& allowed,
                                  std::int32_t defaultIndex) {
    return AttrChoice(Intern(name), allowed, defaultIndex);
}

std::int32_t TXmlNode::AttrChoice(NameId id, const std::vector<std::string>& allowed,
                                  std::int32_t defaultIndex) {
    const TXmlValue* value = FindAttr(id);
    if (value == nullptr) {
        // Returned as given, without a check against `allowed`, so a caller can pass -1 to
        // recognize a missing attribute.
        return defaultIndex;
    }
    const std::string text = value->ToText();
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        // The first match wins: of entries that differ only in case, the lower index is returned.
        if (XmlSameTextIgnoringCase(allowed[i], text)) {
            return static_cast<std::int32_t>(i);
        }
    }
    // A present value outside the list raises instead of falling back to the default; the message
    // lists the allowed entries, one per line.
    std::string entries;
    for (const std::string& entry : allowed) {
        if (!entries.empty()) {
            entries.append("\r\n");
        }
        entries.append(entry);
    }
    // Named strings, because formatNumbered receives only views of them. Their order in the call
    // matches the placeholders: attribute, node, entries.
    const std::string attrName = nameText(id);
    const std::string nodeName = NodeName();
    throw EXmlError(formatNumbered(msg::kIncorrectChoice, {attrName, nodeName, entries}));
}

std::int32_t TXmlNode::RequiredAttrChoice(std::string_view name,
                                          const std::vector<std::string>& allowed) {
    return RequiredAttrChoice(Intern(name), allowed);
}

std::int32_t TXmlNode::RequiredAttrChoice(NameId id, const std::vector<std::string>& allowed) {
    // Tested first, so the -1 passed on below never reaches the caller as a result.
    if (FindAttr(id) == nullptr) {
        throw EXmlError(XmlFormat(msg::kAttributeNotFound, TXmlNameTable::TextOf(id)));
    }
    return AttrChoice(id, allowed, -1);
}

// The element's CDATA and base64 texts.

void TXmlElement::SetTextAsCData(std::string_view text) {
    dropTexts(*this);
    // No section may hold "]]>": each is cut after the first "]" of one.
    for (;;) {
        const std::size_t end = text.find("]]>");
        // For "a]]>b" the end is found at 1 and the cut is 2: the sections are "a]" and "]>b",
        // which together give the text back. The cut is at least 1 when a match is found, so the
        // loop always advances. Empty text still appends one empty section.
        const std::size_t cut = end == std::string_view::npos ? text.size() : end + 1;
        AppendCDATA(text.substr(0, cut));
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(cut);
    }
}

void TXmlElement::SetBinaryText(const void* bytes, std::int32_t count, std::int32_t lineLength) {
    // A count of zero or less encodes no bytes.
    const std::string encoded = Base64Encode(
        std::string_view(static_cast<const char*>(bytes), count > 0 ? std::size_t(count) : 0));
    std::string text;
    // A line length of zero or less, or one that the whole text fits into, leaves the text on one
    // line.
    if (lineLength > 0 && encoded.size() > static_cast<std::size_t>(lineLength)) {
        const auto line = static_cast<std::size_t>(lineLength);
        // Two bytes for each possible break: 200 characters in lines of 76 need 200 / 76 = 2
        // breaks, so 204 bytes.
        text.reserve(encoded.size() + encoded.size() / line * 2);
        for (std::size_t at = 0; at < encoded.size(); at += line) {
            // Breaks go between lines only, so the text neither starts nor ends with one.
            if (at > 0) {
                text.append("\r\n");
            }
            // append stops at the end of the source, so the last line may be shorter: 76, 76 and
            // 48 for 200 characters.
            text.append(encoded, at, line);
        }
    } else {
        text = encoded;
    }
    // The old texts go only after the new one is complete, so a failure while encoding leaves the
    // element as it was. Child elements stay, and the new text is added through AppendText.
    dropTexts(*this);
    AppendText(text);
}

std::string TXmlElement::BinaryText() {
    // Reads back what SetBinaryText stores, decoding the element's text as a whole.
    return XmlBase64Decode(Text());
}

}  // namespace guide::xml
