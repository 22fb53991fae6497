// Feeds arbitrary bytes to the text parser, from memory and from a stream, in three internal
// code pages, and walks what was read. Only the library's exception may come out.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/codepage.h"
#include "xml/dump.h"
#include "xml/xml.h"

namespace {

using namespace guide::xml;
namespace cp = guide::platform::codepage;

void walk(const XmlDocumentPtr& document) {
    XmlDumpChildren(document);
    if (XmlNodePtr root = document->DocumentElement()) {
        root->Text();
        root->AttrValue("ID");
        XmlNodeListPtr children = root->ChildNodes();
        children->NamedItem("Step", 0);
        for (std::int32_t i = 0; i < children->Count() && i < 64; ++i) {
            children->Item(i)->Text();
            children->Item(i)->Path();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the internal code page, the reading path, the blank handling and
    // whether the tree is walked or only saved, which leaves it to be released in one step.
    const std::uint8_t mode = data[0];
    static constexpr cp::CodePage kInternal[] = {cp::kUtf8, cp::kGbk, 1252};
    cp::setInternalCodePage(kInternal[mode % 3]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    XmlDocumentPtr document = NewXmlDocument();
    document->SetPreserveWhiteSpace((mode & 8) != 0);
    try {
        if ((mode & 4) != 0) {
            std::istringstream stream(text);
            document->LoadFromStream(stream);
        } else {
            document->LoadXml(text);
        }
    } catch (const EXmlError&) {
        // Malformed input: the nodes read before the error stay and must be sound.
    }
    if ((mode & 16) != 0) {
        try {
            document->Xml();
        } catch (const EXmlError&) {
            // A binary document (its signature first) may hold names the text form cannot
            // write; the refusal leaves the tree as it was, to be walked still.
            walk(document);
        }
    } else {
        walk(document);
    }
    return 0;
}
