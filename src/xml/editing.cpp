// Editing trees: path values, tree editing, creating children, child by name, selection, and the
// document's creation operations.
#include "xml/format.h"
#include "xml/messages.h"
#include "xml/nodes.h"
#include "xml/value_convert.h"
#include "xml/writer_text.h"

namespace guide::xml {
namespace {

// A path splits at its first "\"; a path without one must be a single valid name.
struct TPathStep {
    // Both views point into the caller's path, so a step must not outlive that text.
    std::string_view first;
    std::string_view rest;
    bool last;
};

// "a\b\c" gives first "a" and rest "b\c" with last false; "c" gives first "c" with last true. Only
// the final name is checked for validity, and a bad one throws.
TPathStep splitPath(std::string_view path) {
    const std::size_t slash = path.find('\\');
    if (slash == std::string_view::npos) {
        if (!XmlIsValidName(path)) {
            throw EXmlError(msg::kFeatureNotSupported);
        }
        return {path, {}, true};
    }
    return {path.substr(0, slash), path.substr(slash + 1), false};
}

// The first child whose name is `id`, or null.
TXmlNode* childNamed(const TXmlNode& node, NameId id) {
    return XmlNamedNode(node.ChildArray(), id, 0);
}

// Inserts `node` before position `index` of the parent's child list (Count appends) by the
// ownership rules. A node that is already a child moves, instead of appearing twice.
TXmlNode* insertChildAt(TXmlNode& parent, TXmlNode* node, std::size_t index) {
    // Shared by AppendChild, InsertBefore and ReplaceChild. The index counts positions as they are
    // before the call, with the node still in its old place if it is already a child here.
    TXmlNodeList& children = parent.Children();
    // Holds the node through the removal below, which may drop the list's reference to it.
    TXmlPtr<TXmlNode> keep = node;
    if (node->Parent() == &parent) {
        const std::int32_t old = children.IndexOfNode(node);
        if (old >= 0) {
            children.RemoveAt(static_cast<std::size_t>(old));
            // Taking out an earlier sibling shifts the target left by one. In [a, b, c], moving a
            // before index 2 leaves [b, c], and index 1 then gives [b, a, c]. Moving c to index 0
            // needs no correction.
            if (static_cast<std::size_t>(old) < index) {
                --index;
            }
        }
    }
    return children.InsertAt(node, index);
}

// Wraps a concrete node in a smart pointer to one of its interfaces, the form in which the public
// methods hand nodes out.
template <class I, class T>
TXmlPtr<I> interfaceOf(T* node) {
    return TXmlPtr<I>(static_cast<I*>(node));
}

}  // namespace

// Path values.

TXmlValue TXmlNode::Value(std::string_view path) {
    // An empty path means this node's own value, "@name" one of its attributes, and anything else
    // goes to SelectNode. A missing attribute or element gives an empty string value instead of an
    // error. The "@" counts only at the very start of the path.
    if (path.empty()) {
        return TypedValue();
    }
    if (path.front() == '@') {
        return AttrValue(path.substr(1), TXmlValue::String({}));
    }
    XmlNodePtr node = SelectNode(path);
    return node ? node->TypedValue() : TXmlValue::String({});
}

// Uses the same three path forms as Value. For a single name without a matching child element, a
// new element is appended first and then receives the value.
void TXmlNode::SetValue(std::string_view path, const TXmlValue& value) {
    if (path.empty()) {
        SetTypedValue(value);
        return;
    }
    if (path.front() == '@') {
        SetAttrValue(path.substr(1), value);
        return;
    }
    XmlNodePtr node = SelectNode(path);
    if (!node) {
        node = AppendElement(path);
    }
    node->SetTypedValue(value);
}

// Tree editing.

XmlNodePtr TXmlNode::CloneNode(bool deep) {
    // A clone is this node's copy in the same name table, without the attributes of processing
    // instructions and with a document's default settings.
    auto fixUp = [](TXmlNode& copy) {
        if (copy.kind_ == nt::kProcessingInstruction) {
            copy.attrs_.clear();
        } else if (copy.kind_ == nt::kDocument) {
            auto& document = static_cast<TXmlDocument&>(copy);
            document.SetEncoding("UTF-8");
            document.SetVersion("V1.0");
            document.SetPreserveWhiteSpace(DefaultPreserveWhiteSpace());
        }
    };
    if (deep) {
        // The temporary result of DeepCopy lives until the end of this full expression, so the
        // copy still exists while AsInterface makes the returned pointer.
        return AsInterface(DeepCopy(table_, fixUp).get());
    }
    TXmlPtr<TXmlNode> root = ShallowCopy(table_);
    // The deep branch hands fixUp to the copier; here just one node exists, so it is applied
    // directly.
    fixUp(*root);
    return AsInterface(root.get());
}

XmlElementPtr TXmlNode::InsertElement(std::string_view name, std::int32_t index) {
    // The local pointer holds the new element until the returned one exists.
    TXmlPtr<TXmlElement> element = new TXmlElement(table_, Intern(name));
    TXmlNodeList& children = Children();
    // All negative indexes are reduced to -1, so the list has a single special value to deal with.
    children.Insert(AsInterface(element.get()), index < 0 ? -1 : index);
    return interfaceOf<IXmlElement>(element.get());
}

XmlNodePtr TXmlNode::AppendChild(const XmlNodePtr& node) {
    if (!node) {
        return nullptr;
    }
    // The count is taken before any removal. If the node is already a child, insertChildAt lowers
    // it: appending a to [a, b, c] starts with index 3, uses 2, and gives [b, c, a].
    return AsInterface(insertChildAt(*this, XmlNodeOf(node), Children().Items().size()));
}

XmlNodePtr TXmlNode::InsertBefore(const XmlNodePtr& node, const XmlNodePtr& before) {
    if (!node) {
        return nullptr;
    }
    TXmlNodeList& children = Children();
    // A null reference node and one that is not a child here both end with a negative index, and
    // the node is then appended. Naming the node itself as the reference leaves it where it was.
    const std::int32_t index = before ? children.IndexOfNode(XmlNodeOf(before)) : -1;
    const std::size_t at = index < 0 ? children.Items().size() : static_cast<std::size_t>(index);
    return AsInterface(insertChildAt(*this, XmlNodeOf(node), at));
}

// Returns the node taken out. The result is null, with nothing changed, if either argument is
// null, if both are the same, or if oldNode is not a child of this node.
XmlNodePtr TXmlNode::ReplaceChild(const XmlNodePtr& newNode, const XmlNodePtr& oldNode) {
    if (!newNode || !oldNode || newNode == oldNode) {
        return nullptr;
    }
    TXmlNodeList& children = Children();
    // Keeps the old node alive after the list lets go of it, since it is the return value.
    TXmlPtr<TXmlNode> old = XmlNodeOf(oldNode);
    const std::int32_t index = children.IndexOfNode(old.get());
    if (index < 0) {
        return nullptr;
    }
    insertChildAt(*this, XmlNodeOf(newNode), static_cast<std::size_t>(index));
    // The position is looked up again because the insertion may have moved the old node. Replacing
    // c in [a, b, c] by a new x gives [a, b, x, c], with c now at 3; replacing it by a gives [b,
    // a, c], with c still at 2.
    children.RemoveAt(static_cast<std::size_t>(children.IndexOfNode(old.get())));
    return AsInterface(old.get());
}

// Gives -1 for a null node or when there are no children; otherwise the result is that of the
// list's Remove.
std::int32_t TXmlNode::RemoveChild(const XmlNodePtr& node) {
    if (!node || ChildArray().empty()) {
        return -1;
    }
    return Children().Remove(node);
}

void TXmlNode::ClearChildren() {
    DropChildren();
}

// Creating children.

XmlElementPtr TXmlNode::AppendElement(NameId id) {
    auto* element = new TXmlElement(table_, id);
    // The child list receives the new node before it is wrapped for the caller. The other Append
    // methods for new nodes keep this order.
    Children().AppendNew(element);
    return interfaceOf<IXmlElement>(element);
}

// The overloads taking text turn the name into an id through Intern and forward to the id
// overload, so that children are matched by id and not by comparing strings.
XmlElementPtr TXmlNode::AppendElement(std::string_view name) {
    return AppendElement(Intern(name));
}

XmlTextPtr TXmlNode::AppendText(std::string_view text) {
    auto* node = new TXmlText(table_, TXmlValue::String(text));
    Children().AppendNew(node);
    return interfaceOf<IXmlText>(node);
}

XmlCDATASectionPtr TXmlNode::AppendCDATA(std::string_view text) {
    auto* node = new TXmlCDATASection(table_, std::string(text));
    Children().AppendNew(node);
    return interfaceOf<IXmlCDATASection>(node);
}

XmlCommentPtr TXmlNode::AppendComment(std::string_view text) {
    auto* node = new TXmlComment(table_, std::string(text));
    Children().AppendNew(node);
    return interfaceOf<IXmlComment>(node);
}

XmlProcessingInstructionPtr TXmlNode::AppendProcessingInstruction(NameId target,
                                                                  std::string_view data) {
    auto* node = new TXmlProcessingInstruction(table_, target, std::string(data));
    Children().AppendNew(node);
    return interfaceOf<IXmlProcessingInstruction>(node);
}

XmlProcessingInstructionPtr TXmlNode::AppendProcessingInstruction(std::string_view target,
                                                                  std::string_view data) {
    return AppendProcessingInstruction(Intern(target), data);
}

// Child by name.

std::string TXmlNode::ChildText(std::string_view name, std::string_view defaultText) {
    return ChildText(Intern(name), defaultText);
}

// The default stands in only for a missing child. A child that exists but is empty gives its own
// text.
std::string TXmlNode::ChildText(NameId id, std::string_view defaultText) {
    TXmlNode* child = childNamed(*this, id);
    return child != nullptr ? child->Text() : std::string(defaultText);
}

void TXmlNode::SetChildText(std::string_view name, std::string_view text) {
    SetChildText(Intern(name), text);
}

// Changes the child found by childNamed and leaves further ones of that name alone; without one,
// an element is appended and filled.
void TXmlNode::SetChildText(NameId id, std::string_view text) {
    TXmlNode* child = childNamed(*this, id);
    if (child != nullptr) {
        child->SetText(text);
    } else {
        AppendElement(id)->SetText(text);
    }
}

// The strict lookup: a missing child throws with its name in the message, where EnsuredChild
// creates it and ChildText falls back to a default.
XmlNodePtr TXmlNode::RequiredChild(NameId id) {
    TXmlNode* child = childNamed(*this, id);
    if (child == nullptr) {
        throw EXmlError(XmlFormat(msg::kChildNotFound, TXmlNameTable::TextOf(id)));
    }
    return AsInterface(child);
}

XmlNodePtr TXmlNode::RequiredChild(std::string_view name) {
    return RequiredChild(Intern(name));
}

// A second call with the same id finds the element the first one appended, so repeated calls do
// not pile up children.
XmlNodePtr TXmlNode::EnsuredChild(NameId id) {
    TXmlNode* child = childNamed(*this, id);
    return child != nullptr ? AsInterface(child) : XmlNodePtr(AppendElement(id));
}

XmlNodePtr TXmlNode::EnsuredChild(std::string_view name) {
    return EnsuredChild(Intern(name));
}

bool TXmlNode::HasChild(std::string_view name) {
    return childNamed(*this, Intern(name)) != nullptr;
}

// Selection.

XmlNodeListPtr TXmlNode::SelectNodes(std::string_view path) {
    // Only the last step collects several nodes; each step before it follows the first matching
    // element. With two a elements, "a\b" lists the b children of the first a alone. A step that
    // matches nothing gives an empty list, not null.
    const TPathStep step = splitPath(path);
    if (!step.last) {
        XmlNodePtr first = SelectNode(step.first);
        return first ? first->SelectNodes(step.rest) : XmlNodeListPtr(new TXmlNodeList(nullptr));
    }
    TXmlPtr<TXmlNodeList> found = new TXmlNodeList(nullptr);
    const NameId id = Intern(step.first);
    for (TXmlNode* child : ChildArray()) {
        // The kind is tested as well as the name, so a processing instruction whose target equals
        // the name is left out.
        if (child->kind_ == nt::kElement && child->NodeNameId() == id) {
            found->AppendNew(child);
        }
    }
    return XmlNodeListPtr(found.get());
}

// Follows the first matching element at each step and does not go back: if the first a has no b,
// "a\b" finds nothing even when a second a has one.
XmlNodePtr TXmlNode::SelectNode(std::string_view path) {
    const TPathStep step = splitPath(path);
    const NameId id = Intern(step.first);
    TXmlNode* found = nullptr;
    for (TXmlNode* child : ChildArray()) {
        if (child->kind_ == nt::kElement && child->NodeNameId() == id) {
            found = child;
            break;
        }
    }
    // The walk also ends at the first name without a match. The rest of the path is then not
    // split, so an invalid name in it raises no error.
    if (step.last || found == nullptr) {
        return AsInterface(found);
    }
    return found->SelectNode(step.rest);
}

// Looks at direct children only and returns the first match in document order.
XmlElementPtr TXmlNode::FindElement(std::string_view elementName, std::string_view attrName,
                                    const TXmlValue& value) {
    const NameId element = Intern(elementName);
    const NameId attr = Intern(attrName);
    for (TXmlNode* child : ChildArray()) {
        if (child->kind_ != nt::kElement || child->NodeNameId() != element) {
            continue;
        }
        const TXmlValue* own = child->FindAttr(attr);
        // An element lacking the attribute is passed over, even when the value sought is empty.
        if (own != nullptr && XmlValuesEqual(*own, value)) {
            return interfaceOf<IXmlElement>(static_cast<TXmlElement*>(child));
        }
    }
    return nullptr;
}

// The document's creation operations.

XmlElementPtr TXmlDocument::NewDocument(std::string_view version, std::string_view encoding,
                                        NameId rootId) {
    // Existing children go first, so the document ends up with just the declaration and the new
    // root, in that order. The root is returned, ready to be filled.
    DropChildren();
    TXmlPtr<TXmlProcessingInstruction> declaration =
        new TXmlProcessingInstruction(Table(), Table()->XmlId(), {});
    // Empty arguments become "1.0" and "UTF-8", so the declaration carries both attributes in
    // every case.
    declaration->PutAttr(Intern("version"), TXmlValue::String(version.empty() ? "1.0" : version));
    declaration->PutAttr(Table()->EncodingId(),
                         TXmlValue::String(encoding.empty() ? "UTF-8" : encoding));
    Children().AppendNew(declaration.get());
    return AppendElement(rootId);
}

XmlElementPtr TXmlDocument::NewDocument(std::string_view version, std::string_view encoding,
                                        std::string_view rootName) {
    return NewDocument(version, encoding, Intern(rootName));
}

XmlElementPtr TXmlDocument::CreateElement(NameId id) {
    // The Create methods build nodes with the document's name table but do not link them into the
    // tree. The returned pointer is what holds the node until the caller inserts it.
    return interfaceOf<IXmlElement>(new TXmlElement(Table(), id));
}

XmlElementPtr TXmlDocument::CreateElement(std::string_view name) {
    return CreateElement(Intern(name));
}

XmlTextPtr TXmlDocument::CreateText(std::string_view text) {
    return interfaceOf<IXmlText>(new TXmlText(Table(), TXmlValue::String(text)));
}

XmlCDATASectionPtr TXmlDocument::CreateCDATASection(std::string_view text) {
    return interfaceOf<IXmlCDATASection>(new TXmlCDATASection(Table(), std::string(text)));
}

XmlCommentPtr TXmlDocument::CreateComment(std::string_view text) {
    return interfaceOf<IXmlComment>(new TXmlComment(Table(), std::string(text)));
}

XmlProcessingInstructionPtr TXmlDocument::CreateProcessingInstruction(std::string_view target,
                                                                      std::string_view data) {
    return CreateProcessingInstruction(Intern(target), data);
}

XmlProcessingInstructionPtr TXmlDocument::CreateProcessingInstruction(NameId target,
                                                                      std::string_view data) {
    return interfaceOf<IXmlProcessingInstruction>(
        new TXmlProcessingInstruction(Table(), target, std::string(data)));
}

// The root element alone is not enough: without child nodes under it the document counts as having
// no content.
bool TXmlDocument::HasContent() {
    TXmlNode* root = DocumentElementNode();
    return root != nullptr && root->HasChildNodes();
}

void TXmlDocument::RemoveComments(const XmlNodePtr& node) {
    TXmlNode* start = XmlNodeOf(node);
    if (start == nullptr) {
        return;
    }
    if (start->Kind() == nt::kComment) {
        // A comment stands for its parent's first comment.
        TXmlNode* parent = start->Parent();
        if (parent == nullptr) {
            return;
        }
        const TXmlNodeArray& items = parent->ChildArray();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->Kind() == nt::kComment) {
                // Returns at once, because the removal changes the list being walked.
                parent->RemoveChildAt(i);
                return;
            }
        }
        return;
    }
    // Other kinds, a document among them, are left untouched; to clean a whole document, pass its
    // root element.
    if (start->Kind() != nt::kElement) {
        return;
    }
    // Pending nodes wait on an explicit stack, so depth costs no recursion. Comments are never
    // pushed, and nothing else is removed, so the waiting pointers stay valid.
    std::vector<TXmlNode*> work{start};
    while (!work.empty()) {
        TXmlNode* current = work.back();
        work.pop_back();
        const TXmlNodeArray& items = current->ChildArray();
        // Runs backwards so that a removal shifts only positions already handled. For [comment, b,
        // comment], index 2 is removed, b at 1 is pushed, and index 0 is removed. The test before
        // the decrement ends the loop at 0 without wrapping the unsigned index, and an empty list
        // is skipped.
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i]->Kind() == nt::kComment) {
                current->RemoveChildAt(i);
            } else {
                work.push_back(items[i]);
            }
        }
    }
}

}  // namespace guide::xml
