// The classes behind the interfaces: node lists and the node kinds. Only the library's own files
// see them; callers hold interfaces.
#pragma once

#include <unordered_map>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/arena.h"
#include "xml/array.h"
#include "xml/name_table.h"
#include "xml/object.h"
#include "xml/xml.h"

namespace guide::xml {

class TXmlNode;
class TXmlElement;
class TXmlDocument;
class TXmlSource;

// One attribute: an interned name and a typed value.
struct TXmlAttrData {
    NameId name;
    TXmlValue value;
};

using TXmlNodeArray = TXmlArray<TXmlNode*>;
using TXmlAttrArray = TXmlArray<TXmlAttrData>;

// The `skip`-th node of `items` named `name`, or null.
TXmlNode* XmlNamedNode(const TXmlNodeArray& items, NameId name, std::int32_t skip);
// The index of `node` in `items`, or -1.
std::int32_t XmlIndexOf(const TXmlNodeArray& items, const TXmlNode* node);
// The node `offset` places after `node` in `items` (before it when negative), or null.
TXmlNode* XmlNeighbour(const TXmlNodeArray& items, const TXmlNode* node, std::int64_t offset);

// Whether a string keeps its characters outside itself: a short one holds them in place, with
// the capacity of an empty string, and needs no destructor when its memory goes.
inline bool XmlStringOnHeap(const std::string& text) {
    static const std::size_t inPlace = std::string().capacity();
    return text.capacity() > inPlace;
}

// A string of a node made by a parse into an arena, which moved to the heap (it was not there
// before), is destroyed when the tree goes in one step.
inline void XmlKeepForRelease(bool inArena, bool wasOnHeap, std::string& text) {
    if (inArena && !wasOnHeap && XmlStringOnHeap(text) && XmlCurrentArena() != nullptr) {
        static_cast<TXmlArena*>(XmlCurrentArena())
            ->AddCleanup(
                [](void* string) noexcept { std::destroy_at(static_cast<std::string*>(string)); },
                &text);
    }
}

// The TXmlNode behind an interface of this library.
TXmlNode* XmlNodeOf(IXmlNode* node);
inline TXmlNode* XmlNodeOf(const XmlNodePtr& node) {
    return XmlNodeOf(node.get());
}

class TXmlNodeList final : public TXmlBase, public IXmlNodeList {
  public:
    // `owner` null makes a free-standing list, which leaves the parents of its nodes alone.
    explicit TXmlNodeList(TXmlNode* owner) : owner_(owner) {}
    ~TXmlNodeList() override;
    XML_OBJECT_METHODS(IXmlNodeList)

    std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
    XmlNodePtr Item(std::int32_t index) override;
    XmlNodePtr NamedItem(std::string_view name) override { return NamedItem(name, 0); }
    std::string Xml() override;
    void Clear() override;
    XmlNodePtr First() override;
    XmlNodePtr Last() override;
    XmlNodePtr NamedItem(std::string_view name, std::int32_t skip) override;
    XmlNodePtr Neighbour(const XmlNodePtr& node, std::int32_t offset) override;
    std::int32_t IndexOf(const XmlNodePtr& node) override;
    std::int32_t Add(const XmlNodePtr& node) override;
    void Insert(const XmlNodePtr& node, std::int32_t index) override;
    std::int32_t Remove(const XmlNodePtr& node) override;
    void Delete(std::int32_t index) override;
    std::int32_t RemoveNamed(std::string_view name) override;
    void Replace(std::int32_t index, const XmlNodePtr& node) override;
    void Exchange(std::int32_t index1, std::int32_t index2) override;

    TXmlNode* Owner() const { return owner_; }
    const TXmlNodeArray& Items() const { return items_; }
    std::int32_t IndexOfNode(const TXmlNode* node) const;
    TXmlNode* NamedNode(NameId name, std::int32_t skip) const;
    // Appends a node made for this list (no parent, the owner's name table).
    void AppendNew(TXmlNode* node);
    // Appends a node just made, which nothing refers to yet.
    void AppendFresh(TXmlNode* node);
    // Room for `count` nodes in all, so that filling the list allocates once.
    void Reserve(std::size_t count) { items_.reserve(count); }
    // Inserts by the ownership rules at `index` (Count appends); returns what was inserted.
    TXmlNode* InsertAt(TXmlNode* node, std::size_t index);
    // Removes the entry at `index`, clearing its parent link when the list is owned.
    void RemoveAt(std::size_t index);
    // The owner is being destroyed: its children lose their parent link.
    void OwnerGone();
    // The children that the owner kept until now become the list's.
    void TakeItems(TXmlNodeArray&& items) { items_ = std::move(items); }

  private:
    TXmlPtr<TXmlNode> adopt(TXmlNode* node);

    TXmlNode* owner_;
    TXmlNodeArray items_;
};

class TXmlNode : public TXmlBase, public virtual IXmlNode {
  public:
    // In line: a parse makes a node for every element and text.
    TXmlNode(TXmlNodeType kind, TXmlNameTable* table)
        : TXmlBase(static_cast<std::int16_t>(kind)), table_(table) {
        table_->Retain();
        if (TXmlArenaState* arena = XmlCurrentArena()) {
            inArena_ = true;
            static_cast<TXmlArena*>(arena)->CountNode();
        }
    }
    ~TXmlNode() override;

    bool QueryInterface(const TGuid& iid, void** object) override;
    void AddRef() noexcept override { Retain(); }
    void Release() noexcept override { Dispose(); }
    TXmlBase* Instance() override { return this; }

    XmlNameTablePtr NameTable() override { return table_; }
    std::string NodeName() override { return std::string(NameView()); }
    NameId NodeNameId() override;
    TXmlNodeType NodeType() override { return kind_; }
    std::string Text() override;
    TVarType DataType() override;
    TXmlValue TypedValue() override;
    std::string Xml() override;
    XmlNodePtr ParentNode() override { return AsInterface(parent_); }
    XmlDocumentPtr OwnerDocument() override;
    XmlNodeListPtr ChildNodes() override { return &Children(); }
    std::int32_t AttrCount() override { return static_cast<std::int32_t>(attrs_.size()); }
    NameId AttrNameIdAt(std::int32_t index) override;
    std::string AttrNameAt(std::int32_t index) override;
    TXmlValue AttrValue(std::string_view name) override;
    TXmlValue Value(std::string_view path) override;
    bool HasChildNodes() override { return !ChildArray().empty(); }
    bool IsTextNode() override { return kind_ == nt::kText; }
    void SetText(std::string_view text) override;
    void SetTypedValue(const TXmlValue& value) override;
    void SetValue(std::string_view path, const TXmlValue& value) override;
    void AssignAttrValue(std::string_view name, const TXmlValue& value) override;
    XmlNodePtr CloneNode(bool deep) override;
    XmlElementPtr InsertElement(std::string_view name, std::int32_t index) override;
    XmlNodePtr AppendChild(const XmlNodePtr& node) override;
    XmlNodePtr InsertBefore(const XmlNodePtr& node, const XmlNodePtr& before) override;
    XmlNodePtr ReplaceChild(const XmlNodePtr& newNode, const XmlNodePtr& oldNode) override;
    std::int32_t RemoveChild(const XmlNodePtr& node) override;
    XmlElementPtr AppendElement(NameId id) override;
    XmlElementPtr AppendElement(std::string_view name) override;
    XmlTextPtr AppendText(std::string_view text) override;
    XmlCDATASectionPtr AppendCDATA(std::string_view text) override;
    XmlCommentPtr AppendComment(std::string_view text) override;
    XmlProcessingInstructionPtr AppendProcessingInstruction(NameId target,
                                                            std::string_view data) override;
    XmlProcessingInstructionPtr AppendProcessingInstruction(std::string_view target,
                                                            std::string_view data) override;
    std::string ChildText(std::string_view name, std::string_view defaultText) override;
    std::string ChildText(NameId id, std::string_view defaultText) override;
    void SetChildText(std::string_view name, std::string_view text) override;
    void SetChildText(NameId id, std::string_view text) override;
    XmlNodePtr RequiredChild(NameId id) override;
    XmlNodePtr RequiredChild(std::string_view name) override;
    XmlNodePtr EnsuredChild(NameId id) override;
    XmlNodePtr EnsuredChild(std::string_view name) override;
    void ClearChildren() override;
    XmlNodePtr NextSibling() override;
    XmlNodePtr PreviousSibling() override;
    XmlNodeListPtr SelectNodes(std::string_view path) override;
    XmlNodePtr SelectNode(std::string_view path) override;
    std::string Path() override;
    XmlElementPtr FindElement(std::string_view elementName, std::string_view attrName,
                              const TXmlValue& value) override;
    void RemoveAttr(std::string_view name) override { RemoveAttr(Intern(name)); }
    void RemoveAttr(NameId id) override;
    void ClearAttrs() override {
        Touch();
        attrs_.clear();
    }
    bool HasAttr(NameId id) override { return FindAttr(id) != nullptr; }
    bool HasAttr(std::string_view name) override { return HasAttr(Intern(name)); }
    bool HasChild(std::string_view name) override;
    TVarType AttrType(NameId id) override;
    TVarType AttrType(std::string_view name) override { return AttrType(Intern(name)); }
    TXmlValue AttrValue(NameId id, const TXmlValue& defaultValue) override;
    TXmlValue AttrValue(std::string_view name, const TXmlValue& defaultValue) override {
        return AttrValue(Intern(name), defaultValue);
    }
    void SetAttrValue(NameId id, const TXmlValue& value) override;
    void SetAttrValue(std::string_view name, const TXmlValue& value) override {
        SetAttrValue(Intern(name), value);
    }
    std::string RequiredAttrText(NameId id) override;
    std::string RequiredAttrText(std::string_view name) override;
    std::string AttrText(NameId id, std::string_view defaultText) override;
    std::string AttrText(std::string_view name, std::string_view defaultText) override;
    void SetAttrText(NameId id, std::string_view text) override;
    void SetAttrText(std::string_view name, std::string_view text) override;
    bool AttrBool(NameId id, bool defaultValue) override;
    bool AttrBool(std::string_view name, bool defaultValue) override;
    void SetAttrBool(NameId id, bool value) override;
    void SetAttrBool(std::string_view name, bool value) override;
    std::int32_t AttrInt(NameId id, std::int32_t defaultValue) override;
    std::int32_t AttrInt(std::string_view name, std::int32_t defaultValue) override;
    void SetAttrInt(NameId id, std::int32_t value) override;
    void SetAttrInt(std::string_view name, std::int32_t value) override;
    TDateTime AttrDateTime(NameId id, TDateTime defaultValue) override;
    TDateTime AttrDateTime(std::string_view name, TDateTime defaultValue) override;
    void SetAttrDateTime(NameId id, TDateTime value) override;
    void SetAttrDateTime(std::string_view name, TDateTime value) override;
    double AttrFloat(NameId id, double defaultValue) override;
    double AttrFloat(std::string_view name, double defaultValue) override;
    void SetAttrFloat(NameId id, double value) override;
    void SetAttrFloat(std::string_view name, double value) override;
    std::int32_t AttrHex(std::string_view name, std::int32_t defaultValue) override;
    std::int32_t AttrHex(NameId id, std::int32_t defaultValue) override;
    void SetAttrHex(std::string_view name, std::int32_t value, std::int32_t digits) override;
    void SetAttrHex(NameId id, std::int32_t value, std::int32_t digits) override;
    std::int32_t AttrChoice(std::string_view name, const std::vector<std::string>& allowed,
                            std::int32_t defaultIndex) override;
    std::int32_t AttrChoice(NameId id, const std::vector<std::string>& allowed,
                            std::int32_t defaultIndex) override;
    std::int32_t RequiredAttrChoice(std::string_view name,
                                    const std::vector<std::string>& allowed) override;
    std::int32_t RequiredAttrChoice(NameId id, const std::vector<std::string>& allowed) override;
    XmlElementPtr AsElement() override;
    XmlTextPtr AsText() override;
    XmlCDATASectionPtr AsCDATASection() override;
    XmlCommentPtr AsComment() override;
    XmlProcessingInstructionPtr AsProcessingInstruction() override;

    // What the library's own files use.
    TXmlNodeType Kind() const { return kind_; }
    TXmlNameTable* Table() const { return table_; }
    TXmlNode* Parent() const { return parent_; }
    void SetParent(TXmlNode* parent) { parent_ = parent; }
    NameId Intern(std::string_view name) { return table_->Intern(name); }
    std::string_view NameView() { return TXmlNameTable::TextOf(NodeNameId()); }
    // The children. A node keeps them itself until its child list is first asked for; from
    // then on the list holds them, so that a list handed out stays the node's list.
    const TXmlNodeArray& ChildArray() const {
        return list_ != nullptr ? list_->Items() : children_;
    }
    // The child list, made on the first request.
    TXmlNodeList& Children();
    // Appends a node just made, which nothing refers to yet, as the last child.
    void AppendFreshChild(TXmlNode* node);
    // Appends a node made for this node (no parent, this node's name table) as the last child.
    void AppendNewChild(TXmlNode* node);
    // Room for `count` children in all, so that filling the node allocates once.
    void ReserveChildren(std::size_t count);
    // Removes the child at `index`, which must be valid.
    void RemoveChildAt(std::size_t index);
    const TXmlAttrArray& Attrs() const { return attrs_; }
    TXmlAttrArray& MutableAttrs() {
        Touch();
        return attrs_;
    }
    const TXmlValue* FindAttr(NameId id) const;
    // Sets the attribute; one already present keeps its place.
    void PutAttr(NameId id, TXmlValue value);
    TXmlDocument* Document();
    // The PreserveWhiteSpace flag that applies to this node's texts.
    bool PreservesWhiteSpace();
    // Drops all children (the list itself stays).
    void DropChildren();
    // Lets go of the children and attributes without releasing them: their memory goes back in
    // one step.
    void ForgetChildrenAndAttrs() noexcept {
        children_.Forget();
        attrs_.Forget();
    }
    bool HasChildList() const { return list_ != nullptr; }
    // Every change of the node comes here first: a parsed tree that changes is released node
    // by node (arena.h).
    void Touch() {
        if (inArena_) {
            XmlArenaOfSmallBlock(this)->Touch();
        } else if (kind_ == nt::kDocument) {
            touchDocument();
        }
    }
    // The node's interface of the most derived kind as an IXmlNode.
    static XmlNodePtr AsInterface(TXmlNode* node);
    // A copy of this node alone (no children) in `table`, names interned there.
    TXmlPtr<TXmlNode> ShallowCopy(TXmlNameTable* table);
    // A copy of this node and its whole subtree in `table`, made without recursion.
    // `adjust`, when given, is applied to every copy as it is made.
    TXmlPtr<TXmlNode> DeepCopy(TXmlNameTable* table, void (*adjust)(TXmlNode& copy) = nullptr);

  protected:
    // The kind-specific part of ShallowCopy.
    virtual TXmlNode* NewCopy(TXmlNameTable* table) = 0;

  private:
    void touchDocument();
    // Releases the children the node keeps itself.
    void releaseOwnChildren() noexcept;
    // Drops this node's reference to a child, which loses its link to this node.
    void releaseChild(TXmlNode* node) noexcept;

    TXmlNode* parent_ = nullptr;
    TXmlNameTable* table_;
    TXmlNodeList* list_ = nullptr;
    TXmlNodeArray children_;
    TXmlAttrArray attrs_;
};

// In line: parsers append every node they make.
inline void TXmlNodeList::AppendFresh(TXmlNode* node) {
    items_.push_back(node);
    node->RetainFresh();
    if (owner_ != nullptr) {
        node->SetParent(owner_);
    }
}

inline void TXmlNode::AppendFreshChild(TXmlNode* node) {
    if (list_ != nullptr) {
        list_->AppendFresh(node);
        return;
    }
    children_.push_back(node);
    node->RetainFresh();
    node->SetParent(this);
}

class TXmlElement final : public TXmlNode, public IXmlElement {
  public:
    TXmlElement(TXmlNameTable* table, NameId name) : TXmlNode(nt::kElement, table), name_(name) {}

    void SetTextAsCData(std::string_view text) override;
    void SetBinaryText(const void* bytes, std::int32_t count, std::int32_t lineLength) override;
    std::string BinaryText() override;

    NameId Name() const { return name_; }
    const TXmlValue& ElementValue() const { return value_; }
    void SetElementValue(TXmlValue value) {
        Touch();
        value_ = std::move(value);
    }
    // An element that holds a value and hands out its empty child list turns the value into a
    // text child, so that the value and children never coexist.
    void MoveValueIntoChild(TXmlNodeList& children);

  protected:
    TXmlNode* NewCopy(TXmlNameTable* table) override;

  private:
    NameId name_;
    TXmlValue value_;
};

class TXmlText final : public TXmlNode, public IXmlText {
  public:
    TXmlText(TXmlNameTable* table, TXmlValue value)
        : TXmlNode(nt::kText, table), value_(std::move(value)) {}
    const TXmlValue& TextValue() const { return value_; }
    void SetTextValue(TXmlValue value) {
        Touch();
        value_ = std::move(value);
    }

  protected:
    TXmlNode* NewCopy(TXmlNameTable* table) override;

  private:
    TXmlValue value_;
};

class TXmlCharacterData : public TXmlNode, public virtual IXmlCharacterData {
  public:
    TXmlCharacterData(TXmlNodeType kind, TXmlNameTable* table, std::string text)
        : TXmlNode(kind, table), text_(std::move(text)) {
        XmlKeepForRelease(inArena_, false, text_);
    }
    const std::string& CharacterText() const { return text_; }
    void SetCharacterText(std::string text) {
        Touch();
        const bool wasOnHeap = XmlStringOnHeap(text_);
        text_ = std::move(text);
        XmlKeepForRelease(inArena_, wasOnHeap, text_);
    }

  private:
    std::string text_;
};

class TXmlCDATASection final : public TXmlCharacterData, public IXmlCDATASection {
  public:
    TXmlCDATASection(TXmlNameTable* table, std::string text)
        : TXmlCharacterData(nt::kCDATASection, table, std::move(text)) {}

  protected:
    TXmlNode* NewCopy(TXmlNameTable* table) override;
};

class TXmlComment final : public TXmlCharacterData, public IXmlComment {
  public:
    TXmlComment(TXmlNameTable* table, std::string text)
        : TXmlCharacterData(nt::kComment, table, std::move(text)) {}

  protected:
    TXmlNode* NewCopy(TXmlNameTable* table) override;
};

class TXmlProcessingInstruction final : public TXmlNode, public IXmlProcessingInstruction {
  public:
    TXmlProcessingInstruction(TXmlNameTable* table, NameId target, std::string data)
        : TXmlNode(nt::kProcessingInstruction, table), target_(target), data_(std::move(data)) {
        XmlKeepForRelease(inArena_, false, data_);
    }
    NameId Target() const { return target_; }
    const std::string& Data() const { return data_; }
    void SetData(std::string data) {
        Touch();
        const bool wasOnHeap = XmlStringOnHeap(data_);
        data_ = std::move(data);
        XmlKeepForRelease(inArena_, wasOnHeap, data_);
    }

  protected:
    TXmlNode* NewCopy(TXmlNameTable* table) override;

  private:
    NameId target_;
    std::string data_;
};

class TXmlDocument final : public TXmlNode, public IXmlDocument {
  public:
    explicit TXmlDocument(TXmlNameTable* table);
    ~TXmlDocument() override;

    bool HasDocumentElement() override { return DocumentElementNode() != nullptr; }
    std::string Encoding() override { return encoding_; }
    std::string Version() override { return version_; }
    XmlNodePtr DocumentElement() override { return AsInterface(DocumentElementNode()); }
    std::string BinaryXml() override;
    bool PreserveWhiteSpace() override { return preserveWhiteSpace_; }
    void SetPreserveWhiteSpace(bool preserve) override { preserveWhiteSpace_ = preserve; }
    XmlElementPtr NewDocument(std::string_view version, std::string_view encoding,
                              NameId rootId) override;
    XmlElementPtr NewDocument(std::string_view version, std::string_view encoding,
                              std::string_view rootName) override;
    XmlElementPtr CreateElement(NameId id) override;
    XmlElementPtr CreateElement(std::string_view name) override;
    XmlTextPtr CreateText(std::string_view text) override;
    XmlCDATASectionPtr CreateCDATASection(std::string_view text) override;
    XmlCommentPtr CreateComment(std::string_view text) override;
    XmlProcessingInstructionPtr CreateProcessingInstruction(std::string_view target,
                                                            std::string_view data) override;
    XmlProcessingInstructionPtr CreateProcessingInstruction(NameId target,
                                                            std::string_view data) override;
    void LoadXml(std::string_view text) override;
    void LoadBinaryXml(std::string_view bytes) override;
    void LoadFromStream(std::istream& stream) override;
    void LoadFromFile(std::string_view fileName) override;
    void LoadFromResource(std::string_view type, std::string_view name) override;
    bool HasContent() override;
    void RemoveComments(const XmlNodePtr& node) override;
    void SaveToText(std::string& text) override;
    void SaveToStream(std::ostream& stream) override;
    void SaveToFile(std::string_view fileName) override;
    void SaveBinary(std::ostream& stream, std::uint32_t flags) override;
    void SaveBinaryToFile(std::string_view fileName, std::uint32_t flags) override;
    void SetKeepPositions(bool keep) override { keepPositions_ = keep; }
    TXmlPosition PositionOf(const XmlNodePtr& node) override;
    bool KeepsPositions() const { return keepPositions_; }
    void NotePosition(const TXmlNode* node, const TXmlPosition& at) { positions_[node] = at; }

    TXmlNode* DocumentElementNode() const;
    void SetEncoding(std::string encoding) { encoding_ = std::move(encoding); }
    void SetVersion(std::string version) { version_ = std::move(version); }
    // Every load starts here: no children, no attributes.
    void DropContent();
    // Parses `source`, of `size` bytes (unknown: SIZE_MAX), into the emptied document.
    void ParseText(TXmlSource& source, std::size_t size);
    // Lets `read` make the tree of the emptied document from `size` bytes (unknown: SIZE_MAX),
    // in an arena when they are many. Its nodes must use the document's name table, whose
    // references the release in one step gives back for them.
    template <class Read>
    void FillTree(std::size_t size, Read&& read) {
        startArena(size);
        TXmlArenaScope scope(arena_);
        read();
    }
    // Something reached or changed the tree.
    void TouchArena() {
        if (arena_ != nullptr) {
            arena_->Touch();
        }
    }

  protected:
    TXmlNode* NewCopy(TXmlNameTable* table) override;

  private:
    // Releases the children, in one step when the arena allows it.
    void dropTree() noexcept;
    void startArena(std::size_t size);

    std::string encoding_ = "UTF-8";
    std::string version_ = "V1.0";
    bool preserveWhiteSpace_;
    bool keepPositions_ = false;
    // Where the nodes of the last parse began, when asked to keep it.
    std::unordered_map<const TXmlNode*, TXmlPosition> positions_;
    // The memory of the last parse, while its tree is here.
    TXmlArena* arena_ = nullptr;
};

// Every object comes from the pool, whose blocks are aligned to 8 bytes.
static_assert(alignof(TXmlElement) <= kXmlPoolAlignment && alignof(TXmlText) <= kXmlPoolAlignment &&
              alignof(TXmlComment) <= kXmlPoolAlignment &&
              alignof(TXmlProcessingInstruction) <= kXmlPoolAlignment &&
              alignof(TXmlDocument) <= kXmlPoolAlignment &&
              alignof(TXmlNodeList) <= kXmlPoolAlignment);

// The binary form's signature, which every loading operation recognises.
constexpr std::string_view kBinaryXmlSignature = "< binary-xml >";
// Reads the binary form after the signature (binary.cpp).
void LoadBinaryXmlBody(TXmlDocument& document, std::istream& stream);

// "Not yet" operations raise this until they are written.
[[noreturn]] void XmlNotImplementedYet(const char* operation);

}  // namespace guide::xml
