// The binary form: saving, and loading after the signature. Not yet written: each raises
// "... is not implemented yet".
#include "xml/nodes.h"

namespace guide::xml {

std::string TXmlDocument::BinaryXml() {
    XmlNotImplementedYet("BinaryXml");
}
void TXmlDocument::LoadBinaryXml(std::string_view) {
    DropContent();
    XmlNotImplementedYet("LoadBinaryXml");
}
void LoadBinaryXmlBody(TXmlDocument&, std::istream&) {
    XmlNotImplementedYet("LoadBinaryXml");
}
void TXmlDocument::SaveBinary(std::ostream&, std::uint32_t) {
    XmlNotImplementedYet("SaveBinary");
}
void TXmlDocument::SaveBinaryToFile(std::string_view, std::uint32_t) {
    XmlNotImplementedYet("SaveBinaryToFile");
}

}  // namespace guide::xml
