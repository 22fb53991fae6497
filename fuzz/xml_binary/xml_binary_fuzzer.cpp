// Feeds arbitrary bytes after the binary signature to the binary reader, from memory and from a
// stream, in three internal code pages. Only the library's exception may come out, and a
// document that loads must save and load again to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/codepage.h"
#include "xml/dump.h"
#include "xml/xml.h"

namespace {

using namespace guide::xml;
namespace cp = guide::platform::codepage;

constexpr std::string_view kSignature = "< binary-xml >";

// Everything a caller may ask of a loaded tree, texts and typed values included.
void walk(const XmlDocumentPtr& document) {
    if (XmlNodePtr root = document->DocumentElement()) {
        root->Text();
        try {
            root->Xml();
        } catch (const EXmlError&) {
            // The binary form holds names the text form cannot write (an empty one, say).
        }
        for (std::int32_t i = 0; i < root->AttrCount() && i < 16; ++i) {
            const TXmlValue value = root->AttrValue(root->AttrNameIdAt(i), {});
            value.ToText();
        }
    }
    std::string text;
    try {
        document->SaveToText(text);
    } catch (const EXmlError&) {
        // A declaration may name an encoding the writer refuses.
    }
}

// A document with two names of one hash is refused before a byte is written (the form cannot
// tell them apart; a missing name has the hash of ""), and stays as it was: no copy then.
XmlDocumentPtr reloaded(const XmlDocumentPtr& document, std::uint32_t flags) {
    const std::string before = XmlDumpChildren(document);
    std::ostringstream bytes;
    try {
        document->SaveBinary(bytes, flags);
    } catch (const EXmlError&) {
        if (!bytes.str().empty() || XmlDumpChildren(document) != before) {
            std::abort();
        }
        return nullptr;
    }
    XmlDocumentPtr copy = NewXmlDocument();
    copy->LoadXml(bytes.str());
    return copy;
}

// Saving and loading again is stable after the first pass: that one may, in UTF-16, replace
// bytes that are no text of the internal code page, which may give two names of one hash that
// the second pass then refuses. Without UTF-16 the names stay as they were.
void checkRoundTrip(const XmlDocumentPtr& document) {
    for (std::uint32_t flags : {0u, 1u}) {
        XmlDocumentPtr once = reloaded(document, flags);
        if (!once) {
            continue;
        }
        XmlDocumentPtr twice = reloaded(once, flags);
        if (!twice) {
            if (flags == 0) {
                std::abort();
            }
            continue;
        }
        if (XmlDumpChildren(twice) != XmlDumpChildren(once)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the internal code page, the reading path and whether the tree is
    // walked, or only copied, which leaves it to be released in one step.
    const std::uint8_t mode = data[0];
    static constexpr cp::CodePage kInternal[] = {cp::kUtf8, cp::kGbk, 1252};
    cp::setInternalCodePage(kInternal[mode % 3]);
    std::string bytes(kSignature);
    bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
    XmlDocumentPtr document = NewXmlDocument();
    bool loaded = true;
    try {
        if ((mode & 4) != 0) {
            std::istringstream stream(bytes);
            document->LoadFromStream(stream);
        } else {
            document->LoadXml(bytes);
        }
    } catch (const EXmlError&) {
        // Malformed input: the nodes read before the error stay and must be sound.
        loaded = false;
    }
    if ((mode & 8) == 0) {
        walk(document);
    }
    if (loaded) {
        checkRoundTrip(document);
    }
    return 0;
}
