// Editing and typed access: path values, tree editing, creating children, child by name,
// selection, text, converted and choice attributes, and the document's creation operations.
// Not yet written: each raises "... is not implemented yet".
#include "xml/nodes.h"

namespace guide::xml {

TXmlValue TXmlNode::Value(std::string_view) {
    XmlNotImplementedYet("Value");
}
void TXmlNode::SetValue(std::string_view, const TXmlValue&) {
    XmlNotImplementedYet("SetValue");
}
XmlNodePtr TXmlNode::CloneNode(bool) {
    XmlNotImplementedYet("CloneNode");
}
XmlElementPtr TXmlNode::InsertElement(std::string_view, std::int32_t) {
    XmlNotImplementedYet("InsertElement");
}
XmlNodePtr TXmlNode::AppendChild(const XmlNodePtr&) {
    XmlNotImplementedYet("AppendChild");
}
XmlNodePtr TXmlNode::InsertBefore(const XmlNodePtr&, const XmlNodePtr&) {
    XmlNotImplementedYet("InsertBefore");
}
XmlNodePtr TXmlNode::ReplaceChild(const XmlNodePtr&, const XmlNodePtr&) {
    XmlNotImplementedYet("ReplaceChild");
}
std::int32_t TXmlNode::RemoveChild(const XmlNodePtr&) {
    XmlNotImplementedYet("RemoveChild");
}
XmlElementPtr TXmlNode::AppendElement(NameId) {
    XmlNotImplementedYet("AppendElement");
}
XmlElementPtr TXmlNode::AppendElement(std::string_view) {
    XmlNotImplementedYet("AppendElement");
}
XmlTextPtr TXmlNode::AppendText(std::string_view) {
    XmlNotImplementedYet("AppendText");
}
XmlCDATASectionPtr TXmlNode::AppendCDATA(std::string_view) {
    XmlNotImplementedYet("AppendCDATA");
}
XmlCommentPtr TXmlNode::AppendComment(std::string_view) {
    XmlNotImplementedYet("AppendComment");
}
XmlProcessingInstructionPtr TXmlNode::AppendProcessingInstruction(NameId, std::string_view) {
    XmlNotImplementedYet("AppendProcessingInstruction");
}
XmlProcessingInstructionPtr TXmlNode::AppendProcessingInstruction(std::string_view,
                                                                  std::string_view) {
    XmlNotImplementedYet("AppendProcessingInstruction");
}
std::string TXmlNode::ChildText(std::string_view, std::string_view) {
    XmlNotImplementedYet("ChildText");
}
std::string TXmlNode::ChildText(NameId, std::string_view) {
    XmlNotImplementedYet("ChildText");
}
void TXmlNode::SetChildText(std::string_view, std::string_view) {
    XmlNotImplementedYet("SetChildText");
}
void TXmlNode::SetChildText(NameId, std::string_view) {
    XmlNotImplementedYet("SetChildText");
}
XmlNodePtr TXmlNode::RequiredChild(NameId) {
    XmlNotImplementedYet("RequiredChild");
}
XmlNodePtr TXmlNode::RequiredChild(std::string_view) {
    XmlNotImplementedYet("RequiredChild");
}
XmlNodePtr TXmlNode::EnsuredChild(NameId) {
    XmlNotImplementedYet("EnsuredChild");
}
XmlNodePtr TXmlNode::EnsuredChild(std::string_view) {
    XmlNotImplementedYet("EnsuredChild");
}
void TXmlNode::ClearChildren() {
    XmlNotImplementedYet("ClearChildren");
}
XmlNodeListPtr TXmlNode::SelectNodes(std::string_view) {
    XmlNotImplementedYet("SelectNodes");
}
XmlNodePtr TXmlNode::SelectNode(std::string_view) {
    XmlNotImplementedYet("SelectNode");
}
XmlElementPtr TXmlNode::FindElement(std::string_view, std::string_view, const TXmlValue&) {
    XmlNotImplementedYet("FindElement");
}
bool TXmlNode::HasChild(std::string_view) {
    XmlNotImplementedYet("HasChild");
}
std::string TXmlNode::RequiredAttrText(NameId) {
    XmlNotImplementedYet("RequiredAttrText");
}
std::string TXmlNode::RequiredAttrText(std::string_view) {
    XmlNotImplementedYet("RequiredAttrText");
}
std::string TXmlNode::AttrText(NameId, std::string_view) {
    XmlNotImplementedYet("AttrText");
}
std::string TXmlNode::AttrText(std::string_view, std::string_view) {
    XmlNotImplementedYet("AttrText");
}
void TXmlNode::SetAttrText(NameId, std::string_view) {
    XmlNotImplementedYet("SetAttrText");
}
void TXmlNode::SetAttrText(std::string_view, std::string_view) {
    XmlNotImplementedYet("SetAttrText");
}
bool TXmlNode::AttrBool(NameId, bool) {
    XmlNotImplementedYet("AttrBool");
}
bool TXmlNode::AttrBool(std::string_view, bool) {
    XmlNotImplementedYet("AttrBool");
}
void TXmlNode::SetAttrBool(NameId, bool) {
    XmlNotImplementedYet("SetAttrBool");
}
void TXmlNode::SetAttrBool(std::string_view, bool) {
    XmlNotImplementedYet("SetAttrBool");
}
std::int32_t TXmlNode::AttrInt(NameId, std::int32_t) {
    XmlNotImplementedYet("AttrInt");
}
std::int32_t TXmlNode::AttrInt(std::string_view, std::int32_t) {
    XmlNotImplementedYet("AttrInt");
}
void TXmlNode::SetAttrInt(NameId, std::int32_t) {
    XmlNotImplementedYet("SetAttrInt");
}
void TXmlNode::SetAttrInt(std::string_view, std::int32_t) {
    XmlNotImplementedYet("SetAttrInt");
}
TDateTime TXmlNode::AttrDateTime(NameId, TDateTime) {
    XmlNotImplementedYet("AttrDateTime");
}
TDateTime TXmlNode::AttrDateTime(std::string_view, TDateTime) {
    XmlNotImplementedYet("AttrDateTime");
}
void TXmlNode::SetAttrDateTime(NameId, TDateTime) {
    XmlNotImplementedYet("SetAttrDateTime");
}
void TXmlNode::SetAttrDateTime(std::string_view, TDateTime) {
    XmlNotImplementedYet("SetAttrDateTime");
}
double TXmlNode::AttrFloat(NameId, double) {
    XmlNotImplementedYet("AttrFloat");
}
double TXmlNode::AttrFloat(std::string_view, double) {
    XmlNotImplementedYet("AttrFloat");
}
void TXmlNode::SetAttrFloat(NameId, double) {
    XmlNotImplementedYet("SetAttrFloat");
}
void TXmlNode::SetAttrFloat(std::string_view, double) {
    XmlNotImplementedYet("SetAttrFloat");
}
std::int32_t TXmlNode::AttrHex(std::string_view, std::int32_t) {
    XmlNotImplementedYet("AttrHex");
}
std::int32_t TXmlNode::AttrHex(NameId, std::int32_t) {
    XmlNotImplementedYet("AttrHex");
}
void TXmlNode::SetAttrHex(std::string_view, std::int32_t, std::int32_t) {
    XmlNotImplementedYet("SetAttrHex");
}
void TXmlNode::SetAttrHex(NameId, std::int32_t, std::int32_t) {
    XmlNotImplementedYet("SetAttrHex");
}
std::int32_t TXmlNode::AttrChoice(std::string_view, const std::vector<std::string>&, std::int32_t) {
    XmlNotImplementedYet("AttrChoice");
}
std::int32_t TXmlNode::AttrChoice(NameId, const std::vector<std::string>&, std::int32_t) {
    XmlNotImplementedYet("AttrChoice");
}
std::int32_t TXmlNode::RequiredAttrChoice(std::string_view, const std::vector<std::string>&) {
    XmlNotImplementedYet("RequiredAttrChoice");
}
std::int32_t TXmlNode::RequiredAttrChoice(NameId, const std::vector<std::string>&) {
    XmlNotImplementedYet("RequiredAttrChoice");
}

void TXmlElement::SetTextAsCData(std::string_view) {
    XmlNotImplementedYet("SetTextAsCData");
}
void TXmlElement::SetBinaryText(const void*, std::int32_t, std::int32_t) {
    XmlNotImplementedYet("SetBinaryText");
}
std::string TXmlElement::BinaryText() {
    XmlNotImplementedYet("BinaryText");
}

XmlElementPtr TXmlDocument::NewDocument(std::string_view, std::string_view, NameId) {
    XmlNotImplementedYet("NewDocument");
}
XmlElementPtr TXmlDocument::NewDocument(std::string_view, std::string_view, std::string_view) {
    XmlNotImplementedYet("NewDocument");
}
XmlElementPtr TXmlDocument::CreateElement(NameId) {
    XmlNotImplementedYet("CreateElement");
}
XmlElementPtr TXmlDocument::CreateElement(std::string_view) {
    XmlNotImplementedYet("CreateElement");
}
XmlTextPtr TXmlDocument::CreateText(std::string_view) {
    XmlNotImplementedYet("CreateText");
}
XmlCDATASectionPtr TXmlDocument::CreateCDATASection(std::string_view) {
    XmlNotImplementedYet("CreateCDATASection");
}
XmlCommentPtr TXmlDocument::CreateComment(std::string_view) {
    XmlNotImplementedYet("CreateComment");
}
XmlProcessingInstructionPtr TXmlDocument::CreateProcessingInstruction(std::string_view,
                                                                      std::string_view) {
    XmlNotImplementedYet("CreateProcessingInstruction");
}
XmlProcessingInstructionPtr TXmlDocument::CreateProcessingInstruction(NameId, std::string_view) {
    XmlNotImplementedYet("CreateProcessingInstruction");
}
bool TXmlDocument::HasContent() {
    XmlNotImplementedYet("HasContent");
}
void TXmlDocument::RemoveComments(const XmlNodePtr&) {
    XmlNotImplementedYet("RemoveComments");
}

}  // namespace guide::xml
