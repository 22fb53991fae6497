// The text writer: text forms of nodes and lists, and saving documents in their declared
// encoding. Not yet written: each raises "... is not implemented yet".
#include "xml/nodes.h"

namespace guide::xml {

std::string TXmlNode::Xml() {
    XmlNotImplementedYet("Xml");
}
std::string TXmlNodeList::Xml() {
    XmlNotImplementedYet("Xml");
}
void TXmlDocument::SaveToText(std::string&) {
    XmlNotImplementedYet("SaveToText");
}
void TXmlDocument::SaveToStream(std::ostream&) {
    XmlNotImplementedYet("SaveToStream");
}
void TXmlDocument::SaveToFile(std::string_view) {
    XmlNotImplementedYet("SaveToFile");
}

}  // namespace guide::xml
