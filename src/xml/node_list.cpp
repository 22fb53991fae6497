// Node lists and the ownership rules of insertion.
#include "xml/messages.h"
#include "xml/nodes.h"

namespace guide::xml {

// Keeps nodes in order, holds one reference per entry and, when the list has an owner, sets and
// clears the nodes' parent links along with it. Add, Insert and Replace go through InsertAt, where
// adopt decides whether the node itself or a deep copy goes in. Removal takes the entry out,
// clears the link and then drops the reference. The free functions search a plain array, so they
// also serve nodes whose children are not in a list.
TXmlNode* XmlNodeOf(IXmlNode* node) {
    return node == nullptr ? nullptr : static_cast<TXmlNode*>(node->Instance());
}

namespace {

[[noreturn]] void indexOutOfRange() {
    throw EXmlError(msg::kIndexOutOfRange);
}

// Indexes of the editing operations are checked too: a wrong one raises instead of corrupting
// memory.
void checkIndex(std::int64_t index, std::size_t limit) {
    // The limit is exclusive; the negative test comes first because the cast would make such an
    // index huge.
    if (index < 0 || static_cast<std::uint64_t>(index) >= limit) {
        indexOutOfRange();
    }
}

}  // namespace

TXmlNodeList::~TXmlNodeList() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        TXmlNode* node = items_[i];
        if (i + 4 < items_.size()) {
            __builtin_prefetch(items_[i + 4], 1);
        }
        if (owner_ != nullptr && node->Parent() == owner_) {
            node->SetParent(nullptr);
        }
        node->Dispose();
    }
}

void TXmlNodeList::OwnerGone() {
    for (TXmlNode* node : items_) {
        if (node->Parent() == owner_) {
            node->SetParent(nullptr);
        }
    }
    // From now on the list is free-standing: adopt returns nodes as they are and links stay
    // untouched.
    owner_ = nullptr;
}

XmlNodePtr TXmlNodeList::Item(std::int32_t index) {
    checkIndex(index, items_.size());
    return TXmlNode::AsInterface(items_[static_cast<std::size_t>(index)]);
}

XmlNodePtr TXmlNodeList::First() {
    return items_.empty() ? nullptr : TXmlNode::AsInterface(items_.front());
}

XmlNodePtr TXmlNodeList::Last() {
    return items_.empty() ? nullptr : TXmlNode::AsInterface(items_.back());
}

XmlNodePtr TXmlNodeList::NamedItem(std::string_view name, std::int32_t skip) {
    for (TXmlNode* node : items_) {
        // skip is counted down on matches alone, as && stops at a different name: 0 gives the
        // first match, 1 the second.
        if (node->NameView() == name && skip-- <= 0) {
            return TXmlNode::AsInterface(node);
        }
    }
    return nullptr;
}

TXmlNode* TXmlNodeList::NamedNode(NameId name, std::int32_t skip) const {
    return XmlNamedNode(items_, name, skip);
}

TXmlNode* XmlNamedNode(const TXmlNodeArray& items, NameId name, std::int32_t skip) {
    for (TXmlNode* node : items) {
        if (node->NodeNameId() == name && skip-- <= 0) {
            return node;
        }
    }
    return nullptr;
}

std::int32_t TXmlNodeList::IndexOfNode(const TXmlNode* node) const {
    return XmlIndexOf(items_, node);
}

std::int32_t XmlIndexOf(const TXmlNodeArray& items, const TXmlNode* node) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == node) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

TXmlNode* XmlNeighbour(const TXmlNodeArray& items, const TXmlNode* node, std::int64_t offset) {
    // Taken in 64 bits so that adding the offset cannot overflow. Of three nodes, the last with
    // offset 1 gives index 3 and so null; with -2 it gives the first.
    const std::int64_t index = static_cast<std::int64_t>(XmlIndexOf(items, node)) + offset;
    if (index < 0 || index >= static_cast<std::int64_t>(items.size())) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(index)];
}

std::int32_t TXmlNodeList::IndexOf(const XmlNodePtr& node) {
    return IndexOfNode(XmlNodeOf(node));
}

XmlNodePtr TXmlNodeList::Neighbour(const XmlNodePtr& node, std::int32_t offset) {
    return TXmlNode::AsInterface(XmlNeighbour(items_, XmlNodeOf(node), offset));
}

void TXmlNodeList::AppendNew(TXmlNode* node) {
    node->Retain();
    items_.push_back(node);
    if (owner_ != nullptr) {
        node->SetParent(owner_);
    }
}

TXmlPtr<TXmlNode> TXmlNodeList::adopt(TXmlNode* node) {
    if (owner_ == nullptr) {
        return node;
    }
    // A node that belongs elsewhere stays there and a copy goes in; one from another name table is
    // copied because its ids would not match here.
    bool copy =
        (node->Parent() != nullptr && node->Parent() != owner_) || node->Table() != owner_->Table();
    // A node may not become its own descendant: that would be a cycle of references.
    for (TXmlNode* ancestor = owner_; !copy && ancestor != nullptr; ancestor = ancestor->Parent()) {
        // The walk starts at the owner itself, so putting a node into its own child list copies it
        // too.
        copy = ancestor == node;
    }
    return copy ? node->DeepCopy(owner_->Table()) : node;
}

TXmlNode* TXmlNodeList::InsertAt(TXmlNode* node, std::size_t index) {
    // Holds a fresh copy until the list has its own reference, which then keeps the returned
    // pointer valid. The index is not checked here.
    TXmlPtr<TXmlNode> inserted = adopt(node);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), inserted.get());
    inserted->Retain();
    if (owner_ != nullptr) {
        inserted->SetParent(owner_);
    }
    return inserted.get();
}

std::int32_t TXmlNodeList::Add(const XmlNodePtr& node) {
    if (node) {
        InsertAt(XmlNodeOf(node), items_.size());
    }
    return Count() - 1;
}

void TXmlNodeList::Insert(const XmlNodePtr& node, std::int32_t index) {
    if (!node) {
        return;
    }
    if (index == -1) {
        index = Count();
    }
    checkIndex(index, items_.size() + 1);
    InsertAt(XmlNodeOf(node), static_cast<std::size_t>(index));
}

void TXmlNodeList::RemoveAt(std::size_t index) {
    TXmlNode* node = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    if (owner_ != nullptr && node->Parent() == owner_) {
        node->SetParent(nullptr);
    }
    node->Dispose();
}

std::int32_t TXmlNodeList::Remove(const XmlNodePtr& node) {
    const std::int32_t index = IndexOf(node);
    if (index >= 0) {
        RemoveAt(static_cast<std::size_t>(index));
    }
    return index;
}

void TXmlNodeList::Delete(std::int32_t index) {
    checkIndex(index, items_.size());
    RemoveAt(static_cast<std::size_t>(index));
}

std::int32_t TXmlNodeList::RemoveNamed(std::string_view name) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->NameView() == name) {
            RemoveAt(i);
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void TXmlNodeList::Clear() {
    TXmlNodeArray removed;
    // The list is already empty when a release runs, so code reached from there finds no
    // half-removed entries.
    removed.swap(items_);
    for (TXmlNode* node : removed) {
        if (owner_ != nullptr && node->Parent() == owner_) {
            node->SetParent(nullptr);
        }
        node->Dispose();
    }
}

void TXmlNodeList::Replace(std::int32_t index, const XmlNodePtr& node) {
    checkIndex(index, items_.size());
    TXmlNode* replacement = XmlNodeOf(node);
    const std::size_t at = static_cast<std::size_t>(index);
    if (replacement == items_[at] || replacement == nullptr) {
        return;
    }
    // The new node goes in first: if it sits below the old one, it is copied while that still
    // exists. With a, b, c and index 1: a, b, x, c, then a, x, c.
    InsertAt(replacement, at + 1);
    RemoveAt(at);
}

void TXmlNodeList::Exchange(std::int32_t index1, std::int32_t index2) {
    checkIndex(index1, items_.size());
    checkIndex(index2, items_.size());
    // Only the pointers trade places; counts and parents are the same afterwards.
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

}  // namespace guide::xml
