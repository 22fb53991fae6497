// Escaping and the text forms every writer shares.
#include "xml/writer_text.h"

#include <vector>

#include "platform/codepage.h"
#include "xml/format.h"
#include "xml/messages.h"

namespace guide::xml {
namespace cp = guide::platform::codepage;

bool XmlIsValidName(std::string_view name) {
    const auto nameStart = [](unsigned char c) { return c == '_' || cp::isLetter(c); };
    if (name.empty() || !nameStart(static_cast<unsigned char>(name.front()))) {
        return false;
    }
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (!nameStart(b) && !cp::isLetterOrDigit(b) && c != '-' && c != '.' && c != ':') {
            return false;
        }
    }
    return true;
}

namespace {

void checkName(NameId name) {
    const std::string_view text = TXmlNameTable::TextOf(name);
    if (!XmlIsValidName(text)) {
        throw EXmlError(XmlFormat(msg::kNameNotWritable, text));
    }
}

void checkNodeWritable(const TXmlNode& node) {
    if (node.Kind() == nt::kElement) {
        checkName(static_cast<const TXmlElement&>(node).Name());
    } else if (node.Kind() == nt::kProcessingInstruction) {
        const auto& instruction = static_cast<const TXmlProcessingInstruction&>(node);
        checkName(instruction.Target());
        if (instruction.Data().find("?>") != std::string::npos) {
            throw EXmlError(XmlFormat(msg::kInstructionDataNotWritable,
                                      TXmlNameTable::TextOf(instruction.Target())));
        }
    }
    for (const TXmlAttrData& attr : node.Attrs()) {
        checkName(attr.name);
    }
}

}  // namespace

void XmlCheckWritable(const TXmlNode& root) {
    // Without recursion: trees made by editing may be of any depth.
    std::vector<const TXmlNode*> pending{&root};
    while (!pending.empty()) {
        const TXmlNode* node = pending.back();
        pending.pop_back();
        checkNodeWritable(*node);
        for (const TXmlNode* child : node->ChildArray()) {
            pending.push_back(child);
        }
    }
}

void XmlAppendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
            case '"':
                entity = "&quot;";
                break;
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            default:
                continue;
        }
        out.append(text.substr(start, i - start));
        out.append(entity);
        start = i + 1;
    }
    out.append(text.substr(start));
}

namespace {

void appendValue(std::string& out, const TXmlValue& value) {
    if (value.Type() == vt::kString) {
        XmlAppendEscaped(out, value.StringPayload());
    } else {
        XmlAppendEscaped(out, value.ToText());
    }
}

// A CDATA section cannot hold "]]>": the text is cut after the terminator's first "]" and goes
// on in a new section, which the parser reads back as two (a]]>b gives the sections a] and ]>b).
void appendCDataSections(std::string& out, std::string_view text) {
    constexpr std::string_view terminator = "]]>";
    for (;;) {
        const std::size_t end = text.find(terminator);
        const std::size_t cut = end == std::string_view::npos ? text.size() : end + 1;
        out.append("<![CDATA[");
        out.append(text.substr(0, cut));
        out.append(terminator);
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(cut);
    }
}

// Other readers reject a comment holding "--" or ending in "-": a blank goes between two dashes
// and after a last one, as the usual writers do, so that every reader takes what we write.
void appendComment(std::string& out, std::string_view text) {
    out.append("<!--");
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '-' && (i + 1 == text.size() || text[i + 1] == '-')) {
            out += ' ';
        }
    }
    out.append("-->");
}

}  // namespace

void XmlAppendAttributes(std::string& out, const TXmlNode& node) {
    for (const TXmlAttrData& attr : node.Attrs()) {
        out += ' ';
        out.append(TXmlNameTable::TextOf(attr.name));
        out.append("=\"");
        appendValue(out, attr.value);
        out += '"';
    }
}

void XmlAppendStartTag(std::string& out, TXmlElement& element) {
    out += '<';
    out.append(TXmlNameTable::TextOf(element.Name()));
    XmlAppendAttributes(out, element);
}

void XmlAppendLeafForm(std::string& out, TXmlNode& node) {
    switch (node.Kind()) {
        case nt::kText:
            appendValue(out, static_cast<TXmlText&>(node).TextValue());
            break;
        case nt::kCDATASection:
            appendCDataSections(out, static_cast<TXmlCharacterData&>(node).CharacterText());
            break;
        case nt::kComment:
            appendComment(out, static_cast<TXmlCharacterData&>(node).CharacterText());
            break;
        case nt::kProcessingInstruction: {
            auto& instruction = static_cast<TXmlProcessingInstruction&>(node);
            out.append("<?");
            out.append(TXmlNameTable::TextOf(instruction.Target()));
            const std::string& data = instruction.Data();
            if (data.empty()) {
                XmlAppendAttributes(out, node);
            } else {
                // Parsed data keeps the blanks after the target; adding one more on every save
                // would make the data grow each time the file goes round.
                if (static_cast<unsigned char>(data.front()) > 32) {
                    out += ' ';
                }
                out.append(data);
            }
            out.append("?>");
            break;
        }
        default:
            break;
    }
}

void XmlAppendLineStart(std::string& out, int level) {
    out.append("\r\n");
    out.append(static_cast<std::size_t>(level) * 2, ' ');
}

int XmlLevelOf(const TXmlNode& node) {
    int level = 0;
    for (const TXmlNode* up = node.Parent(); up != nullptr && up->Kind() != nt::kDocument;
         up = up->Parent()) {
        ++level;
    }
    return level;
}

}  // namespace guide::xml
