// The node model: identity, content, typed content, navigation, attributes and casts.
#include <atomic>

#include "xml/messages.h"
#include "xml/nodes.h"

namespace guide::xml {
namespace {

// Carries out what the node kinds have in common: reading and setting content, attributes, sibling
// and path look-ups, casts and copying. A node's children sit in its own array until Children
// makes a list, which then holds them; ChildArray reads from whichever is in use. A parent owns
// one reference to a child, while the child's link back is a plain pointer that is cleared on
// release. Methods that change a node reach Touch before the change. Copying goes through
// ShallowCopy, which calls the NewCopy of the kind, and DeepCopy repeats that for a subtree.
std::atomic<bool> defaultPreserveWhiteSpace{false};

// Characters with codes up to 32 removed from both ends.
std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Compared as unsigned, so bytes of multi-byte characters, 128 and up, are not taken for
    // blanks. A text of blanks alone ends with begin equal to end and gives an empty view.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string pieceOf(std::string text, bool preserve) {
    if (preserve) {
        return text;
    }
    const std::string_view kept = trimmed(text);
    // Equal sizes mean nothing was cut, so the string is handed back without building a new one.
    if (kept.size() == text.size()) {
        return text;
    }
    return std::string(kept);
}

}  // namespace

bool DefaultPreserveWhiteSpace() {
    return defaultPreserveWhiteSpace.load();
}
void SetDefaultPreserveWhiteSpace(bool preserve) {
    defaultPreserveWhiteSpace.store(preserve);
}

TXmlNode::~TXmlNode() {
    // A parsed node that goes alone: its tree no longer goes in one step.
    if (inArena_) {
        XmlArenaOfSmallBlock(this)->Spoil();
    }
    if (list_ != nullptr) {
        // A list that dies with its owner clears the parent links as it releases its nodes.
        if (list_->RefCount() > 1) {
            // Someone else still holds the list, which must drop its pointer to this node before
            // the node is gone.
            list_->OwnerGone();
        }
        list_->Dispose();
    }
    if (!children_.empty()) {
        releaseOwnChildren();
    }
    table_->Dispose();
}

void TXmlNode::releaseOwnChildren() noexcept {
    // Nothing reaches a node that is being destroyed, so its array stays as it is meanwhile.
    TXmlNode* const* items = children_.begin();
    const std::size_t count = children_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TXmlNode* node = items[i];
        // Fetches the node four places ahead for writing, as releasing it changes its count and
        // parent link.
        if (i + 4 < count) {
            __builtin_prefetch(items[i + 4], 1);
        }
        releaseChild(node);
    }
    children_.clear();
}

void TXmlNode::releaseChild(TXmlNode* node) noexcept {
    // A child that someone still holds outlives its parent without a link to it.
    if (node->parent_ == this) {
        node->parent_ = nullptr;
    }
    node->Dispose();
}

bool TXmlNode::QueryInterface(const TGuid& iid, void** object) {
    void* found = nullptr;
    if (iid == IXmlBase::IID) {
        // The route through IXmlNode is fixed, so repeated queries for IXmlBase give one and the
        // same pointer.
        found = static_cast<IXmlBase*>(static_cast<IXmlNode*>(this));
    } else if (iid == IXmlNode::IID) {
        found = static_cast<IXmlNode*>(this);
    } else if (iid == IXmlElement::IID) {
        found = dynamic_cast<IXmlElement*>(this);
    } else if (iid == IXmlDocument::IID) {
        found = dynamic_cast<IXmlDocument*>(this);
    } else if (iid == IXmlText::IID) {
        found = dynamic_cast<IXmlText*>(this);
    } else if (iid == IXmlCharacterData::IID) {
        found = dynamic_cast<IXmlCharacterData*>(this);
    } else if (iid == IXmlCDATASection::IID) {
        found = dynamic_cast<IXmlCDATASection*>(this);
    } else if (iid == IXmlComment::IID) {
        found = dynamic_cast<IXmlComment*>(this);
    } else if (iid == IXmlProcessingInstruction::IID) {
        found = dynamic_cast<IXmlProcessingInstruction*>(this);
    }
    *object = found;
    if (found != nullptr) {
        AddRef();
    }
    return found != nullptr;
}

// Kinds without a name of their own use the table's predefined ids, so that NameView gives "#text"
// for a text node. An unknown kind gets the null id, whose text is empty.
NameId TXmlNode::NodeNameId() {
    switch (kind_) {
        case nt::kElement:
            return static_cast<TXmlElement*>(this)->Name();
        case nt::kText:
            return table_->TextId();
        case nt::kCDATASection:
            return table_->CDATASectionId();
        case nt::kProcessingInstruction:
            return static_cast<TXmlProcessingInstruction*>(this)->Target();
        case nt::kComment:
            return table_->CommentId();
        case nt::kDocument:
            return table_->DocumentId();
        default:
            return {};
    }
}

// Starts with the node itself, so a document finds itself; a detached tree gives null.
TXmlDocument* TXmlNode::Document() {
    for (TXmlNode* node = this; node != nullptr; node = node->parent_) {
        if (node->kind_ == nt::kDocument) {
            return static_cast<TXmlDocument*>(node);
        }
    }
    return nullptr;
}

bool TXmlNode::PreservesWhiteSpace() {
    TXmlDocument* document = Document();
    return document != nullptr ? document->PreserveWhiteSpace() : DefaultPreserveWhiteSpace();
}

std::string TXmlNode::Text() {
    switch (kind_) {
        case nt::kElement:
            if (!HasChildNodes()) {
                return static_cast<TXmlElement*>(this)->ElementValue().ToText();
            }
            break;
        case nt::kText:
            return pieceOf(static_cast<TXmlText*>(this)->TextValue().ToText(),
                           PreservesWhiteSpace());
        case nt::kCDATASection:
        case nt::kComment:
            return pieceOf(static_cast<TXmlCharacterData*>(this)->CharacterText(),
                           PreservesWhiteSpace());
        case nt::kProcessingInstruction:
            return static_cast<TXmlProcessingInstruction*>(this)->Data();
        default:
            if (!HasChildNodes()) {
                return {};
            }
            break;
    }
    // The texts of the text and CDATA children, each non-empty piece joined by one space.
    const bool preserve = PreservesWhiteSpace();
    std::string joined;
    // Children of other kinds leave the piece empty and add nothing. Without preserved white space
    // "one", an element and " two " give "one two"; with it the joining space comes on top, giving
    // "one", two spaces and "two ".
    for (TXmlNode* child : ChildArray()) {
        std::string piece;
        if (child->kind_ == nt::kText) {
            piece = pieceOf(static_cast<TXmlText*>(child)->TextValue().ToText(), preserve);
        } else if (child->kind_ == nt::kCDATASection) {
            piece = pieceOf(static_cast<TXmlCharacterData*>(child)->CharacterText(), preserve);
        }
        if (piece.empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += piece;
    }
    return joined;
}

TVarType TXmlNode::DataType() {
    if (kind_ == nt::kElement) {
        const TXmlValue& value = static_cast<TXmlElement*>(this)->ElementValue();
        // Content made of children is read as joined text and therefore counts as a string, as
        // does an element with no value.
        return HasChildNodes() || value.IsEmpty() ? vt::kString : value.Type();
    }
    if (kind_ == nt::kText) {
        return static_cast<TXmlText*>(this)->TextValue().Type();
    }
    return vt::kString;
}

// The stored type survives for a childless element and a text node; other cases give the result of
// Text as a string, with whatever trimming Text applies.
TXmlValue TXmlNode::TypedValue() {
    if (kind_ == nt::kElement && !HasChildNodes()) {
        return static_cast<TXmlElement*>(this)->ElementValue();
    }
    if (kind_ == nt::kText) {
        return static_cast<TXmlText*>(this)->TextValue();
    }
    return TXmlValue::String(Text());
}

// Stands apart from Touch because TXmlDocument is not yet defined there. The cast is unchecked, so
// the kind must be a document, which Touch tests.
void TXmlNode::touchDocument() {
    static_cast<TXmlDocument*>(this)->TouchArena();
}

void TXmlNode::SetText(std::string_view text) {
    switch (kind_) {
        case nt::kElement:
            DropChildren();
            static_cast<TXmlElement*>(this)->SetElementValue(TXmlValue::String(text));
            break;
        case nt::kText:
            static_cast<TXmlText*>(this)->SetTextValue(TXmlValue::String(text));
            break;
        case nt::kCDATASection:
        case nt::kComment:
            static_cast<TXmlCharacterData*>(this)->SetCharacterText(std::string(text));
            break;
        case nt::kProcessingInstruction:
            static_cast<TXmlProcessingInstruction*>(this)->SetData(std::string(text));
            break;
        case nt::kDocument:
            DropChildren();
            Children().AppendNew(new TXmlText(table_, TXmlValue::String(text)));
            break;
        default:
            break;
    }
}

void TXmlNode::SetTypedValue(const TXmlValue& value) {
    if (kind_ == nt::kElement) {
        DropChildren();
        static_cast<TXmlElement*>(this)->SetElementValue(value);
    } else if (kind_ == nt::kText) {
        static_cast<TXmlText*>(this)->SetTextValue(value);
    } else {
        // The remaining kinds store plain text, so the type of the value is lost.
        SetText(value.ToText());
    }
}

XmlDocumentPtr TXmlNode::OwnerDocument() {
    return Document();
}

TXmlNodeList& TXmlNode::Children() {
    if (list_ == nullptr) {
        // Edits through the list do not call Touch themselves, so the tree counts as changed from
        // the moment the list can be handed out.
        Touch();
        list_ = new TXmlNodeList(this);
        list_->Retain();
        list_->TakeItems(std::move(children_));
    }
    // Checked on each call, because SetText may have stored a value after the list was made.
    if (kind_ == nt::kElement) {
        static_cast<TXmlElement*>(this)->MoveValueIntoChild(*list_);
    }
    return *list_;
}

void TXmlNode::AppendNewChild(TXmlNode* node) {
    Touch();
    if (list_ != nullptr) {
        list_->AppendNew(node);
        return;
    }
    // Nothing is checked or copied here; a node with another parent or table has to go through
    // InsertAt of the list.
    node->Retain();
    children_.push_back(node);
    node->SetParent(this);
}

void TXmlNode::ReserveChildren(std::size_t count) {
    Touch();
    if (list_ != nullptr) {
        list_->Reserve(count);
    } else {
        children_.reserve(count);
    }
}

void TXmlNode::RemoveChildAt(std::size_t index) {
    Touch();
    if (list_ != nullptr) {
        list_->RemoveAt(index);
        return;
    }
    TXmlNode* node = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    releaseChild(node);
}

void TXmlNode::DropChildren() {
    Touch();
    if (list_ != nullptr) {
        list_->Clear();
        return;
    }
    // Taken out first: releasing a child may reach this node again.
    TXmlNodeArray removed;
    removed.swap(children_);
    for (TXmlNode* node : removed) {
        releaseChild(node);
    }
}

NameId TXmlNode::AttrNameIdAt(std::int32_t index) {
    // The negative case is tested before the cast, which would turn it into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= attrs_.size()) {
        throw EXmlError(msg::kIndexOutOfRange);
    }
    return attrs_[static_cast<std::size_t>(index)].name;
}

std::string TXmlNode::AttrNameAt(std::int32_t index) {
    return std::string(TXmlNameTable::TextOf(AttrNameIdAt(index)));
}

// Compares record identities, so the id must come from this node's table; the same name interned
// in another table does not match. The pointer is good until the attributes change.
const TXmlValue* TXmlNode::FindAttr(NameId id) const {
    for (const TXmlAttrData& attr : attrs_) {
        if (attr.name == id) {
            return &attr.value;
        }
    }
    return nullptr;
}

void TXmlNode::PutAttr(NameId id, TXmlValue value) {
    Touch();
    for (TXmlAttrData& attr : attrs_) {
        if (attr.name == id) {
            attr.value = std::move(value);
            return;
        }
    }
    attrs_.push_back({id, std::move(value)});
}

TXmlValue TXmlNode::AttrValue(std::string_view name) {
    // Looking up by text interns the name, so an unknown one is added to the table. A missing
    // attribute reads as an empty string.
    return AttrValue(Intern(name), TXmlValue::String({}));
}

TXmlValue TXmlNode::AttrValue(NameId id, const TXmlValue& defaultValue) {
    const TXmlValue* value = FindAttr(id);
    return value != nullptr ? *value : defaultValue;
}

TVarType TXmlNode::AttrType(NameId id) {
    const TXmlValue* value = FindAttr(id);
    return value != nullptr ? value->Type() : vt::kString;
}

void TXmlNode::SetAttrValue(NameId id, const TXmlValue& value) {
    PutAttr(id, value);
}

void TXmlNode::AssignAttrValue(std::string_view name, const TXmlValue& value) {
    SetAttrValue(name, value);
}

void TXmlNode::RemoveAttr(NameId id) {
    Touch();
    for (auto it = attrs_.begin(); it != attrs_.end(); ++it) {
        if (it->name == id) {
            attrs_.erase(it);
            return;
        }
    }
}

// Finds its own position in the parent's array on each call, so stepping through n siblings this
// way takes on the order of n squared steps.
XmlNodePtr TXmlNode::NextSibling() {
    return parent_ != nullptr ? AsInterface(XmlNeighbour(parent_->ChildArray(), this, 1)) : nullptr;
}

XmlNodePtr TXmlNode::PreviousSibling() {
    return parent_ != nullptr ? AsInterface(XmlNeighbour(parent_->ChildArray(), this, -1))
                              : nullptr;
}

std::string TXmlNode::Path() {
    if (parent_ == nullptr) {
        return {};
    }
    std::vector<std::string_view> names;
    // Collects names from the node upwards and leaves the document out; the loop below reads them
    // backwards. For b inside a this gathers b, a and returns a\b.
    for (TXmlNode* node = this; node != nullptr && node->kind_ != nt::kDocument;
         node = node->parent_) {
        names.push_back(node->NameView());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '\\';
        }
        path += *it;
    }
    return path;
}

XmlNodePtr TXmlNode::AsInterface(TXmlNode* node) {
    return node == nullptr ? nullptr : XmlNodePtr(static_cast<IXmlNode*>(node));
}

// The kind was set by the constructor and stands for one class, so a static cast is enough here
// and in the casts that follow.
XmlElementPtr TXmlNode::AsElement() {
    return kind_ == nt::kElement ? XmlElementPtr(static_cast<TXmlElement*>(this)) : nullptr;
}

XmlTextPtr TXmlNode::AsText() {
    return kind_ == nt::kText ? XmlTextPtr(static_cast<TXmlText*>(this)) : nullptr;
}

XmlCDATASectionPtr TXmlNode::AsCDATASection() {
    return kind_ == nt::kCDATASection ? XmlCDATASectionPtr(static_cast<TXmlCDATASection*>(this))
                                      : nullptr;
}

XmlCommentPtr TXmlNode::AsComment() {
    return kind_ == nt::kComment ? XmlCommentPtr(static_cast<TXmlComment*>(this)) : nullptr;
}

XmlProcessingInstructionPtr TXmlNode::AsProcessingInstruction() {
    return kind_ == nt::kProcessingInstruction
               ? XmlProcessingInstructionPtr(static_cast<TXmlProcessingInstruction*>(this))
               : nullptr;
}

TXmlPtr<TXmlNode> TXmlNode::ShallowCopy(TXmlNameTable* table) {
    TXmlPtr<TXmlNode> copy = NewCopy(table);
    copy->attrs_.reserve(attrs_.size());
    for (const TXmlAttrData& attr : attrs_) {
        // An id points at a record of its own table, so a copy for another table needs the name
        // interned there.
        const NameId name =
            table == table_ ? attr.name : table->Intern(TXmlNameTable::TextOf(attr.name));
        copy->attrs_.push_back({name, attr.value});
    }
    return copy;
}

TXmlPtr<TXmlNode> TXmlNode::DeepCopy(TXmlNameTable* table, void (*adjust)(TXmlNode& copy)) {
    TXmlPtr<TXmlNode> root = ShallowCopy(table);
    if (adjust != nullptr) {
        adjust(*root);
    }
    struct Step {
        TXmlNode* from;
        TXmlNode* to;
    };
    // A work list in place of recursion, so a deep tree cannot exhaust the call stack. It is taken
    // from the back, yet siblings keep their order, because the children of a node are appended in
    // a single pass.
    std::vector<Step> work{{this, root.get()}};
    while (!work.empty()) {
        const Step step = work.back();
        work.pop_back();
        for (TXmlNode* child : step.from->ChildArray()) {
            TXmlPtr<TXmlNode> copy = child->ShallowCopy(table);
            if (adjust != nullptr) {
                adjust(*copy);
            }
            // From here the parent's reference keeps the copy alive, which the bare pointer in the
            // work list relies on.
            step.to->AppendNewChild(copy.get());
            work.push_back({child, copy.get()});
        }
    }
    return root;
}

// Kind-specific copies.

TXmlNode* TXmlElement::NewCopy(TXmlNameTable* table) {
    const NameId name = table == Table() ? name_ : table->Intern(TXmlNameTable::TextOf(name_));
    auto* copy = new TXmlElement(table, name);
    copy->value_ = value_;
    return copy;
}

void TXmlElement::MoveValueIntoChild(TXmlNodeList& children) {
    if (!value_.IsEmptyOrNull() && children.Items().empty()) {
        children.AppendNew(new TXmlText(Table(), std::move(value_)));
        // Set explicitly, since a moved-from value need not be empty; a leftover would be found
        // beside the new child.
        value_ = TXmlValue();
    }
}

TXmlNode* TXmlText::NewCopy(TXmlNameTable* table) {
    // The value is passed on as it is, so a typed text keeps its type in the copy.
    return new TXmlText(table, value_);
}

TXmlNode* TXmlCDATASection::NewCopy(TXmlNameTable* table) {
    return new TXmlCDATASection(table, CharacterText());
}

TXmlNode* TXmlComment::NewCopy(TXmlNameTable* table) {
    return new TXmlComment(table, CharacterText());
}

TXmlNode* TXmlProcessingInstruction::NewCopy(TXmlNameTable* table) {
    const NameId target =
        table == Table() ? target_ : table->Intern(TXmlNameTable::TextOf(target_));
    return new TXmlProcessingInstruction(table, target, data_);
}

}  // namespace guide::xml
