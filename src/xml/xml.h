// The XML library: documents of reference-counted nodes reached only through these interfaces,
// held by callers through TXmlPtr (a null reference means "no such node"). All texts are 8-bit
// strings in the internal code page (platform/codepage.h); names are interned per document.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_base.h"
#include "xml/xml_value.h"

namespace guide::xml {

class IXmlNameTable;
class IXmlNodeList;
class IXmlNode;
class IXmlElement;
class IXmlDocument;
class IXmlText;
class IXmlCDATASection;
class IXmlComment;
class IXmlProcessingInstruction;

using XmlNameTablePtr = TXmlPtr<IXmlNameTable>;
using XmlNodeListPtr = TXmlPtr<IXmlNodeList>;
using XmlNodePtr = TXmlPtr<IXmlNode>;
using XmlElementPtr = TXmlPtr<IXmlElement>;
using XmlDocumentPtr = TXmlPtr<IXmlDocument>;
using XmlTextPtr = TXmlPtr<IXmlText>;
using XmlCDATASectionPtr = TXmlPtr<IXmlCDATASection>;
using XmlCommentPtr = TXmlPtr<IXmlComment>;
using XmlProcessingInstructionPtr = TXmlPtr<IXmlProcessingInstruction>;

// Node kinds; also the node-type tags of the binary form.
using TXmlNodeType = std::int32_t;
namespace nt {
constexpr TXmlNodeType kUnknown = 0;
constexpr TXmlNodeType kElement = 1;
constexpr TXmlNodeType kText = 2;
constexpr TXmlNodeType kCDATASection = 3;
constexpr TXmlNodeType kProcessingInstruction = 4;
constexpr TXmlNodeType kComment = 5;
constexpr TXmlNodeType kDocument = 6;
}  // namespace nt

// Elements may nest this deep in anything the library reads; deeper input is refused with
// "Elements are nested deeper than 1024 levels", so that no recursive walk of a tree can run out
// of stack (Windows gives its main thread 1 MB).
constexpr int kXmlMaxDepth = 1024;

class IXmlBase : public IXmlUnknown {
  public:
    static constexpr TGuid IID = {
        0xA80E3B98, 0x9733, 0x4ADD, {0x86, 0xB3, 0x36, 0xBC, 0x90, 0xA1, 0x48, 0xC4}};
    // The implementing object.
    virtual TXmlBase* Instance() = 0;

  protected:
    ~IXmlBase() = default;
};

class IXmlNameTable : public IXmlBase {
  public:
    static constexpr TGuid IID = {
        0x4EBE7163, 0x5801, 0x4732, {0xBA, 0x7B, 0xB5, 0x3D, 0xDB, 0x19, 0xA2, 0x05}};
    virtual NameId Intern(std::string_view name) = 0;
    virtual std::string NameOf(NameId id) = 0;

  protected:
    ~IXmlNameTable() = default;
};

class IXmlNodeList : public IXmlBase {
  public:
    static constexpr TGuid IID = {
        0x2A602E64, 0xD066, 0x4D4C, {0x9B, 0x54, 0x54, 0xAB, 0x07, 0x5F, 0x88, 0xB8}};
    virtual std::int32_t Count() = 0;
    // Raises "Error obtaining the element the list: Index out of range" outside 0..Count-1.
    virtual XmlNodePtr Item(std::int32_t index) = 0;
    virtual XmlNodePtr NamedItem(std::string_view name) = 0;
    virtual std::string Xml() = 0;
    virtual void Clear() = 0;
    virtual XmlNodePtr First() = 0;
    virtual XmlNodePtr Last() = 0;
    // The (skip + 1)-th node whose name equals `name` byte for byte, or null.
    virtual XmlNodePtr NamedItem(std::string_view name, std::int32_t skip) = 0;
    // The node at IndexOf(node) + offset, or null outside the list.
    virtual XmlNodePtr Neighbour(const XmlNodePtr& node, std::int32_t offset) = 0;
    virtual std::int32_t IndexOf(const XmlNodePtr& node) = 0;
    // Insertion into an owned list inserts a deep copy of a node that has another parent or
    // another name table; the node passed in then stays where it was.
    virtual std::int32_t Add(const XmlNodePtr& node) = 0;
    virtual void Insert(const XmlNodePtr& node, std::int32_t index) = 0;
    virtual std::int32_t Remove(const XmlNodePtr& node) = 0;
    virtual void Delete(std::int32_t index) = 0;
    virtual std::int32_t RemoveNamed(std::string_view name) = 0;
    virtual void Replace(std::int32_t index, const XmlNodePtr& node) = 0;
    virtual void Exchange(std::int32_t index1, std::int32_t index2) = 0;

  protected:
    ~IXmlNodeList() = default;
};

class IXmlNode : public IXmlBase {
  public:
    static constexpr TGuid IID = {
        0xFB690D70, 0x3829, 0x4ACB, {0xB3, 0x4D, 0x6B, 0x36, 0x51, 0xC3, 0x1A, 0xCA}};
    // identity and content
    virtual XmlNameTablePtr NameTable() = 0;
    virtual std::string NodeName() = 0;
    virtual NameId NodeNameId() = 0;
    virtual TXmlNodeType NodeType() = 0;
    virtual std::string Text() = 0;
    virtual TVarType DataType() = 0;
    virtual TXmlValue TypedValue() = 0;
    virtual std::string Xml() = 0;
    // navigation and attributes
    virtual XmlNodePtr ParentNode() = 0;
    virtual XmlDocumentPtr OwnerDocument() = 0;
    virtual XmlNodeListPtr ChildNodes() = 0;
    virtual std::int32_t AttrCount() = 0;
    virtual NameId AttrNameIdAt(std::int32_t index) = 0;
    virtual std::string AttrNameAt(std::int32_t index) = 0;
    // The attribute's value; an empty 8-bit string when the node has none of that name.
    virtual TXmlValue AttrValue(std::string_view name) = 0;
    virtual TXmlValue Value(std::string_view path) = 0;
    virtual bool HasChildNodes() = 0;
    virtual bool IsTextNode() = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual void SetTypedValue(const TXmlValue& value) = 0;
    virtual void SetValue(std::string_view path, const TXmlValue& value) = 0;
    virtual void AssignAttrValue(std::string_view name, const TXmlValue& value) = 0;
    // tree editing
    virtual XmlNodePtr CloneNode(bool deep) = 0;
    virtual XmlElementPtr InsertElement(std::string_view name, std::int32_t index) = 0;
    virtual XmlNodePtr AppendChild(const XmlNodePtr& node) = 0;
    virtual XmlNodePtr InsertBefore(const XmlNodePtr& node, const XmlNodePtr& before) = 0;
    virtual XmlNodePtr ReplaceChild(const XmlNodePtr& newNode, const XmlNodePtr& oldNode) = 0;
    virtual std::int32_t RemoveChild(const XmlNodePtr& node) = 0;
    // creating children
    virtual XmlElementPtr AppendElement(NameId id) = 0;
    virtual XmlElementPtr AppendElement(std::string_view name) = 0;
    virtual XmlTextPtr AppendText(std::string_view text) = 0;
    virtual XmlCDATASectionPtr AppendCDATA(std::string_view text) = 0;
    virtual XmlCommentPtr AppendComment(std::string_view text) = 0;
    virtual XmlProcessingInstructionPtr AppendProcessingInstruction(NameId target,
                                                                    std::string_view data) = 0;
    virtual XmlProcessingInstructionPtr AppendProcessingInstruction(std::string_view target,
                                                                    std::string_view data) = 0;
    // child by name
    virtual std::string ChildText(std::string_view name, std::string_view defaultText = {}) = 0;
    virtual std::string ChildText(NameId id, std::string_view defaultText = {}) = 0;
    virtual void SetChildText(std::string_view name, std::string_view text) = 0;
    virtual void SetChildText(NameId id, std::string_view text) = 0;
    virtual XmlNodePtr RequiredChild(NameId id) = 0;
    virtual XmlNodePtr RequiredChild(std::string_view name) = 0;
    virtual XmlNodePtr EnsuredChild(NameId id) = 0;
    virtual XmlNodePtr EnsuredChild(std::string_view name) = 0;
    virtual void ClearChildren() = 0;
    virtual XmlNodePtr NextSibling() = 0;
    virtual XmlNodePtr PreviousSibling() = 0;
    // selection
    virtual XmlNodeListPtr SelectNodes(std::string_view path) = 0;
    virtual XmlNodePtr SelectNode(std::string_view path) = 0;
    virtual std::string Path() = 0;
    virtual XmlElementPtr FindElement(std::string_view elementName, std::string_view attrName,
                                      const TXmlValue& value) = 0;
    // attribute list and typed attribute values
    virtual void RemoveAttr(std::string_view name) = 0;
    virtual void RemoveAttr(NameId id) = 0;
    virtual void ClearAttrs() = 0;
    virtual bool HasAttr(NameId id) = 0;
    virtual bool HasAttr(std::string_view name) = 0;
    virtual bool HasChild(std::string_view name) = 0;
    virtual TVarType AttrType(NameId id) = 0;
    virtual TVarType AttrType(std::string_view name) = 0;
    virtual TXmlValue AttrValue(NameId id, const TXmlValue& defaultValue) = 0;
    virtual TXmlValue AttrValue(std::string_view name, const TXmlValue& defaultValue) = 0;
    virtual void SetAttrValue(NameId id, const TXmlValue& value) = 0;
    virtual void SetAttrValue(std::string_view name, const TXmlValue& value) = 0;
    // text attributes
    virtual std::string RequiredAttrText(NameId id) = 0;
    virtual std::string RequiredAttrText(std::string_view name) = 0;
    virtual std::string AttrText(NameId id, std::string_view defaultText = {}) = 0;
    virtual std::string AttrText(std::string_view name, std::string_view defaultText = {}) = 0;
    virtual void SetAttrText(NameId id, std::string_view text) = 0;
    virtual void SetAttrText(std::string_view name, std::string_view text) = 0;
    // converted attributes
    virtual bool AttrBool(NameId id, bool defaultValue = false) = 0;
    virtual bool AttrBool(std::string_view name, bool defaultValue = false) = 0;
    virtual void SetAttrBool(NameId id, bool value) = 0;
    virtual void SetAttrBool(std::string_view name, bool value) = 0;
    virtual std::int32_t AttrInt(NameId id, std::int32_t defaultValue = 0) = 0;
    virtual std::int32_t AttrInt(std::string_view name, std::int32_t defaultValue = 0) = 0;
    virtual void SetAttrInt(NameId id, std::int32_t value) = 0;
    virtual void SetAttrInt(std::string_view name, std::int32_t value) = 0;
    virtual TDateTime AttrDateTime(NameId id, TDateTime defaultValue = 0) = 0;
    virtual TDateTime AttrDateTime(std::string_view name, TDateTime defaultValue = 0) = 0;
    virtual void SetAttrDateTime(NameId id, TDateTime value) = 0;
    virtual void SetAttrDateTime(std::string_view name, TDateTime value) = 0;
    virtual double AttrFloat(NameId id, double defaultValue = 0) = 0;
    virtual double AttrFloat(std::string_view name, double defaultValue = 0) = 0;
    virtual void SetAttrFloat(NameId id, double value) = 0;
    virtual void SetAttrFloat(std::string_view name, double value) = 0;
    virtual std::int32_t AttrHex(std::string_view name, std::int32_t defaultValue = 0) = 0;
    virtual std::int32_t AttrHex(NameId id, std::int32_t defaultValue = 0) = 0;
    virtual void SetAttrHex(std::string_view name, std::int32_t value, std::int32_t digits) = 0;
    virtual void SetAttrHex(NameId id, std::int32_t value, std::int32_t digits) = 0;
    // choice attributes: the index of the attribute's text in `allowed`, ignoring case
    virtual std::int32_t AttrChoice(std::string_view name, const std::vector<std::string>& allowed,
                                    std::int32_t defaultIndex) = 0;
    virtual std::int32_t AttrChoice(NameId id, const std::vector<std::string>& allowed,
                                    std::int32_t defaultIndex) = 0;
    virtual std::int32_t RequiredAttrChoice(std::string_view name,
                                            const std::vector<std::string>& allowed) = 0;
    virtual std::int32_t RequiredAttrChoice(NameId id, const std::vector<std::string>& allowed) = 0;
    // casts: the node's interface of that kind, or null
    virtual XmlElementPtr AsElement() = 0;
    virtual XmlTextPtr AsText() = 0;
    virtual XmlCDATASectionPtr AsCDATASection() = 0;
    virtual XmlCommentPtr AsComment() = 0;
    virtual XmlProcessingInstructionPtr AsProcessingInstruction() = 0;

  protected:
    ~IXmlNode() = default;
};

class IXmlElement : public virtual IXmlNode {
  public:
    static constexpr TGuid IID = {
        0x7F57A7D7, 0xE1E5, 0x4BA4, {0x99, 0xE0, 0x9F, 0xFB, 0xBF, 0x7F, 0x3D, 0x34}};
    virtual void SetTextAsCData(std::string_view text) = 0;
    virtual void SetBinaryText(const void* bytes, std::int32_t count, std::int32_t lineLength) = 0;
    virtual std::string BinaryText() = 0;

  protected:
    ~IXmlElement() = default;
};

class IXmlDocument : public virtual IXmlNode {
  public:
    static constexpr TGuid IID = {
        0xD03326A6, 0xAD9D, 0x4C21, {0x91, 0xC8, 0xA1, 0xCD, 0x83, 0x83, 0x50, 0x4B}};
    virtual bool HasDocumentElement() = 0;
    virtual std::string Encoding() = 0;
    virtual std::string Version() = 0;
    // The first child that is an element, or null.
    virtual XmlNodePtr DocumentElement() = 0;
    virtual std::string BinaryXml() = 0;
    virtual bool PreserveWhiteSpace() = 0;
    virtual void SetPreserveWhiteSpace(bool preserve) = 0;
    virtual XmlElementPtr NewDocument(std::string_view version, std::string_view encoding,
                                      NameId rootId) = 0;
    virtual XmlElementPtr NewDocument(std::string_view version, std::string_view encoding,
                                      std::string_view rootName) = 0;
    virtual XmlElementPtr CreateElement(NameId id) = 0;
    virtual XmlElementPtr CreateElement(std::string_view name) = 0;
    virtual XmlTextPtr CreateText(std::string_view text) = 0;
    virtual XmlCDATASectionPtr CreateCDATASection(std::string_view text) = 0;
    virtual XmlCommentPtr CreateComment(std::string_view text) = 0;
    virtual XmlProcessingInstructionPtr CreateProcessingInstruction(std::string_view target,
                                                                    std::string_view data) = 0;
    virtual XmlProcessingInstructionPtr CreateProcessingInstruction(NameId target,
                                                                    std::string_view data) = 0;
    // Loading drops all children and attributes first; a failed load keeps the nodes that were
    // complete before the error and raises.
    virtual void LoadXml(std::string_view text) = 0;
    virtual void LoadBinaryXml(std::string_view bytes) = 0;
    virtual void LoadFromStream(std::istream& stream) = 0;
    virtual void LoadFromFile(std::string_view fileName) = 0;
    virtual void LoadFromResource(std::string_view type, std::string_view name) = 0;
    virtual bool HasContent() = 0;
    virtual void RemoveComments(const XmlNodePtr& node) = 0;
    virtual void SaveToText(std::string& text) = 0;
    virtual void SaveToStream(std::ostream& stream) = 0;
    virtual void SaveToFile(std::string_view fileName) = 0;
    virtual void SaveBinary(std::ostream& stream, std::uint32_t flags) = 0;
    virtual void SaveBinaryToFile(std::string_view fileName, std::uint32_t flags) = 0;
    // With KeepPositions set before a load, the text parser notes where each node it makes
    // begins (an element or other markup at its "<", a text at its first character that is
    // kept); PositionOf gives that place, or an unknown one for a node made otherwise.
    virtual void SetKeepPositions(bool keep) = 0;
    virtual TXmlPosition PositionOf(const XmlNodePtr& node) = 0;

  protected:
    ~IXmlDocument() = default;
};

// The common interface of CDATA sections and comments.
class IXmlCharacterData : public virtual IXmlNode {
  public:
    static constexpr TGuid IID = {
        0x781CCD76, 0x5898, 0x41C0, {0x9C, 0x85, 0x49, 0xF1, 0x36, 0x15, 0x0C, 0xCA}};

  protected:
    ~IXmlCharacterData() = default;
};

class IXmlText : public virtual IXmlNode {
  public:
    static constexpr TGuid IID = {
        0x6A7F9993, 0xF079, 0x4BD1, {0x98, 0xEF, 0xBE, 0x71, 0xC0, 0xBA, 0xFE, 0x44}};

  protected:
    ~IXmlText() = default;
};

class IXmlCDATASection : public virtual IXmlCharacterData {
  public:
    static constexpr TGuid IID = {
        0x3EBC9C51, 0xBC2D, 0x4D1C, {0xBD, 0xC1, 0xD1, 0x73, 0x65, 0xB6, 0x48, 0x40}};

  protected:
    ~IXmlCDATASection() = default;
};

class IXmlComment : public virtual IXmlCharacterData {
  public:
    static constexpr TGuid IID = {
        0xE5C3E810, 0xE650, 0x44A9, {0x9C, 0x3C, 0x3C, 0xAB, 0x24, 0x0B, 0x2E, 0xDC}};

  protected:
    ~IXmlComment() = default;
};

class IXmlProcessingInstruction : public virtual IXmlNode {
  public:
    static constexpr TGuid IID = {
        0x95740366, 0x59B9, 0x44B8, {0xB1, 0xD7, 0xA5, 0xED, 0x35, 0x23, 0x3D, 0x11}};

  protected:
    ~IXmlProcessingInstruction() = default;
};

// A new document with a new name table, loaded from the text (or its binary form).
XmlDocumentPtr XmlDocumentFromText(std::string_view text);
// A new document with a new name table, loaded from the file (opened with writing by others
// denied). A file that cannot be opened raises "Cannot open file ...".
XmlDocumentPtr XmlDocumentFromFile(std::string_view fileName);
// A new empty document (Encoding "UTF-8", Version "V1.0", PreserveWhiteSpace false).
XmlDocumentPtr NewXmlDocument();
// A new element without parent, its name interned in `nameTable` or, when null, in a new table.
XmlElementPtr NewXmlElement(std::string_view name, const XmlNameTablePtr& nameTable = nullptr);

// The library-wide PreserveWhiteSpace default of new documents (false).
bool DefaultPreserveWhiteSpace();
void SetDefaultPreserveWhiteSpace(bool preserve);

}  // namespace guide::xml
