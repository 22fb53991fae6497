// The document model: name tables, reference counts, lists, texts, attributes and ownership.
#include <gtest/gtest.h>

#include <utility>

#include "xml/dump.h"
#include "xml/nodes.h"
#include "xml/xml.h"

namespace guide::xml {
namespace {

// Pins down how nodes, lists, names and values behave together. Names are ids of a table that a
// document's nodes share, nodes are held by counted pointers, and a link to the parent is not
// counted. From this follow the ownership rules tested here: a free node with the same table is
// inserted itself, while one that has a parent, another table or a place above the target is
// copied. Tests typically parse a short string, edit through ChildNodes() and compare a dump. The
// two helpers reach behind the interfaces, and the casts rely on the instance being the model's
// own class.
TXmlNameTable& tableOf(const XmlNodePtr& node) {
    return *static_cast<TXmlNameTable*>(node->NameTable()->Instance());
}

// Takes the pointer by reference, so the call itself adds nothing to the count it reports.
std::int32_t refCountOf(const XmlNodePtr& node) {
    return node->Instance()->RefCount();
}

TEST(XmlNameTable, HashesAndInternsCaseSensitively) {
    // The exact numbers matter, not just that equal names agree, because the binary form finds
    // names by their hash. A name of one character hashes to its code, so r gives 114.
    EXPECT_EQ(XmlNameHash("abc"), 407846u);
    EXPECT_EQ(XmlNameHash("#text"), 621370216u);
    EXPECT_EQ(XmlNameHash("r"), 114u);
    TXmlPtr<TXmlNameTable> table = new TXmlNameTable();
    EXPECT_EQ(table->NameCount(), 6u);  // the predefined names
    const NameId id = table->Intern("ID");
    EXPECT_EQ(table->Intern("ID"), id);
    EXPECT_NE(table->Intern("Id"), id);
    EXPECT_EQ(table->NameOf(id), "ID");
    // The empty name gets no entry: it maps to the null id, and the null id maps back to the empty
    // text.
    EXPECT_TRUE(table->Intern("").IsNull());
    EXPECT_EQ(table->NameOf(NameId()), "");
    // Six predefined names plus ID and Id. Interning ID again and the empty name added nothing.
    EXPECT_EQ(table->NameCount(), 8u);
    EXPECT_EQ(table->Intern("#text"), table->TextId());
    EXPECT_EQ(table->Intern("encoding"), table->EncodingId());
}

TEST(XmlNameTable, ListsNamesBucketByBucketAndFindsThemByHash) {
    TXmlPtr<TXmlNameTable> table = new TXmlNameTable();
    table->Intern("r");
    table->Intern("a");
    std::vector<std::string> names;
    table->ForEachName([&](NameId id) { names.push_back(table->NameOf(id)); });
    // The order comes from the buckets, not from insertion: r was interned before a but is listed
    // after it. Without these two, the list shows the six predefined names.
    const std::vector<std::string> expected = {"a",        "r",   "encoding",  "#cdata-section",
                                               "#comment", "xml", "#document", "#text"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(table->FindByHash(114), table->Intern("r"));
    // 115 is the hash of s, which was not interned, so nothing is found.
    EXPECT_TRUE(table->FindByHash(115).IsNull());
}

TEST(XmlNameTable, NamesWithOneHashStayApart) {
    // "b-" and "cl" share the hash 6415, which anyone can find: interning keeps them apart.
    TXmlPtr<TXmlNameTable> table = new TXmlNameTable();
    // The predefined names have no two equal hashes among them, so a new table reports a null
    // pair.
    EXPECT_TRUE(table->FirstSameHash().first.IsNull());
    const NameId first = table->Intern("b-");
    const NameId second = table->Intern("cl");
    EXPECT_NE(first, second);
    EXPECT_EQ(table->Intern("b-"), first);
    EXPECT_EQ(table->Intern("cl"), second);
    EXPECT_EQ(table->NameOf(second), "cl");
    EXPECT_EQ(table->FindByHash(6415), first) << "the binary form reads the first one";
    EXPECT_EQ(table->FirstSameHash(), std::make_pair(first, second));
}

TEST(XmlNameTable, StaysFastAndCorrectWithManyNames) {
    TXmlPtr<TXmlNameTable> table = new TXmlNameTable();
    std::vector<NameId> ids;
    for (int i = 0; i < 200000; ++i) {
        ids.push_back(table->Intern("n" + std::to_string(i)));
    }
    // Checks 201 names spread over the whole range, after all insertions: ids handed out early
    // must still be valid once the table has grown.
    for (int i = 0; i < 200000; i += 997) {
        EXPECT_EQ(table->Intern("n" + std::to_string(i)), ids[static_cast<std::size_t>(i)]);
        EXPECT_EQ(table->NameOf(ids[static_cast<std::size_t>(i)]), "n" + std::to_string(i));
    }
}

TEST(XmlDocument, StartsEmptyWithDefaults) {
    XmlDocumentPtr document = NewXmlDocument();
    EXPECT_EQ(document->Encoding(), "UTF-8");
    EXPECT_EQ(document->Version(), "V1.0");
    EXPECT_FALSE(document->PreserveWhiteSpace());
    EXPECT_EQ(document->NodeName(), "#document");
    EXPECT_EQ(document->NodeType(), nt::kDocument);
    EXPECT_EQ(document->DocumentElement(), nullptr);
    EXPECT_FALSE(document->HasDocumentElement());
    EXPECT_EQ(document->ChildNodes()->Count(), 0);
}

TEST(XmlDocument, DocumentElementSkipsDeclarationAndComments) {
    XmlDocumentPtr document = XmlDocumentFromText("<?xml version=\"1.0\"?><!--c-->");
    EXPECT_EQ(document->DocumentElement(), nullptr);
    // Text and a second element directly below the document are accepted here, and the first
    // element is taken as the document element.
    document = XmlDocumentFromText("<?xml version=\"1.0\"?><!--c--> t <a/><b/>");
    ASSERT_NE(document->DocumentElement(), nullptr);
    EXPECT_EQ(document->DocumentElement()->NodeName(), "a");
    EXPECT_TRUE(document->HasDocumentElement());
}

TEST(XmlReferences, CallersKeepNodesAliveNotTheDocument) {
    XmlNodePtr root;
    XmlNodePtr child;
    {
        XmlDocumentPtr document = XmlDocumentFromText("<a><b/></a>");
        root = document->DocumentElement();
        child = root->ChildNodes()->Item(0);
        // The parent link of b does not count. If it did, parent and child would keep each other
        // alive for good.
        EXPECT_EQ(refCountOf(root), 2);  // the document's list and `root`
        EXPECT_EQ(root->ParentNode(), document);
    }
    // The document is gone; its element still works, without parent.
    EXPECT_EQ(root->NodeName(), "a");
    EXPECT_EQ(root->ParentNode(), nullptr);
    EXPECT_EQ(refCountOf(root), 1);
    EXPECT_EQ(child->ParentNode(), root);
    EXPECT_EQ(root->OwnerDocument(), nullptr);
    XmlNodeListPtr list = root->ChildNodes();
    // Drops the last reference to the element while its list and its child are both still held.
    root = nullptr;
    // The list outlives its owner; its nodes lose their parent link.
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(child->ParentNode(), nullptr);
}

TEST(XmlReferences, QueryInterfaceFollowsTheKind) {
    XmlDocumentPtr document = XmlDocumentFromText("<a>t<![CDATA[c]]><!--m--><?p d?></a>");
    XmlNodeListPtr children = document->DocumentElement()->ChildNodes();
    struct Case {
        int index;
        TGuid iid;
        bool supported;
    };
    const Case cases[] = {
        {0, IXmlText::IID, true},
        {0, IXmlElement::IID, false},
        {1, IXmlCDATASection::IID, true},
        {1, IXmlCharacterData::IID, true},
        {2, IXmlComment::IID, true},
        {2, IXmlCharacterData::IID, true},
        {3, IXmlProcessingInstruction::IID, true},
        {3, IXmlNode::IID, true},
        {3, IXmlBase::IID, true},
        {3, IXmlDocument::IID, false},
    };
    for (const Case& c : cases) {
        void* object = nullptr;
        EXPECT_EQ(children->Item(c.index)->QueryInterface(c.iid, &object), c.supported) << c.index;
        EXPECT_EQ(object != nullptr, c.supported);
        if (object != nullptr) {
            // A successful query hands out a counted reference that has to be given back. The
            // release goes through the node's own pointer, because the void pointer has a
            // different type for each interface asked for.
            static_cast<IXmlUnknown*>(children->Item(c.index).get())->Release();
        }
    }
    void* object = nullptr;
    EXPECT_TRUE(document->QueryInterface(IXmlDocument::IID, &object));
    // The result must be the address of the requested interface within the object, as callers cast
    // the void pointer straight back to it.
    EXPECT_EQ(object, static_cast<IXmlDocument*>(document.get()));
    document->Release();
}

TEST(XmlNode, CastsGiveTheKindsOwnInterfaceOrNull) {
    XmlDocumentPtr document = XmlDocumentFromText("<a>t<![CDATA[c]]><!--m--><?p d?></a>");
    XmlNodePtr a = document->DocumentElement();
    XmlNodeListPtr children = a->ChildNodes();
    EXPECT_NE(a->AsElement(), nullptr);
    EXPECT_EQ(a->AsText(), nullptr);
    EXPECT_NE(children->Item(0)->AsText(), nullptr);
    EXPECT_TRUE(children->Item(0)->IsTextNode());
    EXPECT_FALSE(a->IsTextNode());
    EXPECT_NE(children->Item(1)->AsCDATASection(), nullptr);
    EXPECT_EQ(children->Item(1)->AsComment(), nullptr);
    EXPECT_NE(children->Item(2)->AsComment(), nullptr);
    EXPECT_NE(children->Item(3)->AsProcessingInstruction(), nullptr);
    EXPECT_EQ(children->Item(3)->AsElement(), nullptr);
    // A processing instruction is named by its target, p; the other three kinds carry fixed names
    // from the table.
    const std::vector<std::string> names = {"#text", "#cdata-section", "#comment", "p"};
    const std::vector<TXmlNodeType> types = {nt::kText, nt::kCDATASection, nt::kComment,
                                             nt::kProcessingInstruction};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(children->Item(i)->NodeName(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(children->Item(i)->NodeType(), types[static_cast<std::size_t>(i)]);
    }
}

TEST(XmlNodeList, ItemOutOfRangeRaises) {
    XmlDocumentPtr document = XmlDocumentFromText("<a><b/><c/></a>");
    XmlNodeListPtr list = document->DocumentElement()->ChildNodes();
    // Valid indexes are 0 and 1, so 2, the count itself, is the first one past the end.
    for (std::int32_t index : {-1, 2, 1000}) {
        try {
            list->Item(index);
            ADD_FAILURE() << index;
        } catch (const EXmlError& error) {
            EXPECT_STREQ(error.what(), "Error obtaining the element the list: Index out of range");
        }
    }
    EXPECT_EQ(list->Item(1)->NodeName(), "c");
}

TEST(XmlNodeList, NamedItemIsCaseSensitiveAndSkips) {
    XmlDocumentPtr document =
        XmlDocumentFromText("<r>x<!--c--><Step n='1'/><step n='2'/><Step n='3'/></r>");
    XmlNodeListPtr list = document->DocumentElement()->ChildNodes();
    EXPECT_EQ(list->NamedItem("step", 0)->AttrValue("n").ToText(), "2");
    // The number is how many matches to skip, not an index to start from. From index 1 the search
    // would meet n='1' first; skipping one match gives n='3'.
    EXPECT_EQ(list->NamedItem("Step", 1)->AttrValue("n").ToText(), "3");
    EXPECT_EQ(list->NamedItem("Step", 2), nullptr);
    EXPECT_EQ(list->NamedItem("Step")->AttrValue("n").ToText(), "1");
    EXPECT_EQ(list->NamedItem("#comment")->NodeType(), nt::kComment);
    EXPECT_EQ(list->NamedItem("STEP"), nullptr);
}

TEST(XmlNodeList, NavigatesAndEdits) {
    XmlDocumentPtr document = XmlDocumentFromText("<r><a/><b/><c/><d/></r>");
    XmlNodePtr r = document->DocumentElement();
    XmlNodeListPtr list = r->ChildNodes();
    EXPECT_EQ(list->First()->NodeName(), "a");
    EXPECT_EQ(list->Last()->NodeName(), "d");
    XmlNodePtr b = list->Item(1);
    EXPECT_EQ(list->IndexOf(b), 1);
    // Index 1 plus 2 is 3, the last node. Plus 3 would be 4, past the end, and gives null rather
    // than an error.
    EXPECT_EQ(list->Neighbour(b, 2)->NodeName(), "d");
    EXPECT_EQ(list->Neighbour(b, 3), nullptr);
    EXPECT_EQ(list->Neighbour(nullptr, 1)->NodeName(), "a");  // not in the list: index -1
    EXPECT_EQ(b->NextSibling()->NodeName(), "c");
    EXPECT_EQ(b->PreviousSibling()->NodeName(), "a");
    EXPECT_EQ(list->First()->PreviousSibling(), nullptr);

    // Only the two ends change places, so the order becomes d, b, c, a.
    list->Exchange(0, 3);
    EXPECT_EQ(XmlDumpNode(r), "E r\n  E d\n  /\n  E b\n  /\n  E c\n  /\n  E a\n  /\n/\n");
    // Returns the index the node had. The variable b keeps the node alive, so it can be removed
    // again in vain and inserted later.
    EXPECT_EQ(list->Remove(b), 1);
    EXPECT_EQ(b->ParentNode(), nullptr);
    EXPECT_EQ(list->Remove(b), -1);
    EXPECT_EQ(list->RemoveNamed("c"), 1);
    EXPECT_EQ(list->RemoveNamed("zz"), -1);
    // Removing b and c left d, a. Inserting b at 1 gives d, b, a, and deleting index 0 leaves b,
    // a.
    list->Insert(b, 1);
    EXPECT_EQ(b->ParentNode(), r);
    list->Delete(0);
    EXPECT_EQ(XmlDumpNode(r), "E r\n  E b\n  /\n  E a\n  /\n/\n");
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    // Clearing cuts the parent link of a node that is still held elsewhere, just as Remove does.
    EXPECT_EQ(b->ParentNode(), nullptr);
    EXPECT_FALSE(r->HasChildNodes());
}

TEST(XmlNodeList, InsertAppendsWithMinusOneAndReplaceSwapsNodes) {
    XmlDocumentPtr document = XmlDocumentFromText("<r><a/><b/></r><s/>");
    XmlNodeListPtr list = document->DocumentElement()->ChildNodes();
    // Created with the document's name table. With a table of its own, the element would be copied
    // on insertion and the identity check below would fail.
    XmlElementPtr free = NewXmlElement("f", document->NameTable());
    list->Insert(free, -1);
    EXPECT_EQ(list->Last(), free);
    XmlNodePtr a = list->Item(0);
    XmlElementPtr g = NewXmlElement("g", document->NameTable());
    // The displaced node loses its parent, and the count stays at three: g, b, f.
    list->Replace(0, g);
    EXPECT_EQ(list->Item(0), g);
    EXPECT_EQ(a->ParentNode(), nullptr);
    list->Replace(0, g);  // the same node: nothing changes
    EXPECT_EQ(list->Count(), 3);
    // Indexes outside the list raise instead of corrupting memory.
    EXPECT_THROW(list->Delete(3), EXmlError);
    EXPECT_THROW(list->Insert(a, 5), EXmlError);
    EXPECT_THROW(list->Exchange(0, -2), EXmlError);
    EXPECT_THROW(list->Replace(9, a), EXmlError);
}

TEST(XmlOwnership, InsertingANodeOfAnotherParentInsertsACopy) {
    XmlDocumentPtr document = XmlDocumentFromText("<r><a x='1'><b>t</b></a><c/></r>");
    XmlNodePtr r = document->DocumentElement();
    XmlNodePtr a = r->ChildNodes()->Item(0);
    XmlNodePtr c = r->ChildNodes()->Item(1);
    // Adding does not move a node that already has a parent: the original stays where it is and a
    // copy goes in, at index 0. To move a node, remove it first, which makes it free.
    EXPECT_EQ(c->ChildNodes()->Add(a), 0);
    XmlNodePtr copy = c->ChildNodes()->Item(0);
    EXPECT_NE(copy, a);
    EXPECT_EQ(a->ParentNode(), r);
    EXPECT_EQ(copy->ParentNode(), c);
    // Equal dumps show that the copy is deep, with the attribute and the nested text.
    EXPECT_EQ(XmlDumpNode(copy), XmlDumpNode(a));
    EXPECT_EQ(r->ChildNodes()->Count(), 2);
}

TEST(XmlOwnership, InsertingAFreeNodeInsertsItself) {
    XmlDocumentPtr document = XmlDocumentFromText("<r/>");
    XmlNodePtr r = document->DocumentElement();
    XmlElementPtr free = NewXmlElement("f", document->NameTable());
    r->ChildNodes()->Add(free);
    EXPECT_EQ(r->ChildNodes()->Item(0), free);
    EXPECT_EQ(free->ParentNode(), r);
    EXPECT_EQ(free->OwnerDocument(), document);
    // The path runs through the new parent at once, joined by a single backslash.
    EXPECT_EQ(free->Path(), "r\\f");
}

TEST(XmlOwnership, ANodeOfAnotherNameTableIsCopiedWithItsNamesReinterned) {
    XmlDocumentPtr source = XmlDocumentFromText("<a k='v'><b/>t<?p d?></a>");
    XmlDocumentPtr target = XmlDocumentFromText("<r/>");
    XmlNodePtr a = source->DocumentElement();
    XmlNodePtr r = target->DocumentElement();
    r->ChildNodes()->Add(a);
    XmlNodePtr copy = r->ChildNodes()->Item(0);
    EXPECT_NE(copy, a);
    EXPECT_EQ(a->ParentNode(), source);
    EXPECT_EQ(copy->NameTable(), target->NameTable());
    // An id means something only in its own table, so the copy must intern every name anew: the
    // element's, its attributes' and those of its children.
    EXPECT_EQ(copy->NodeNameId(), target->NameTable()->Intern("a"));
    EXPECT_EQ(copy->AttrNameIdAt(0), target->NameTable()->Intern("k"));
    EXPECT_EQ(copy->ChildNodes()->Item(0)->NodeNameId(), target->NameTable()->Intern("b"));
    EXPECT_EQ(copy->ChildNodes()->Item(1)->NodeNameId(), tableOf(copy).TextId());
    // Two blanks follow the target p because the instruction's data keeps its own leading blank,
    // after the one the dump writes.
    EXPECT_EQ(XmlDumpNode(copy), "E a\n  A k=v\n  E b\n  /\n  T t\n  P p  d\n/\n");
    // A free element of another table is copied as well.
    XmlElementPtr free = NewXmlElement("f");
    r->ChildNodes()->Add(free);
    EXPECT_NE(r->ChildNodes()->Item(1), free);
    EXPECT_EQ(free->ParentNode(), nullptr);
}

TEST(XmlOwnership, ANodeInsertedBelowItselfIsCopiedSoNoCycleForms) {
    XmlElementPtr a = NewXmlElement("a");
    // The element has no parent and the right table, so only the check for inserting a node into
    // itself calls for a copy. A true cycle of counted references would never be released.
    a->ChildNodes()->Add(a);
    ASSERT_EQ(a->ChildNodes()->Count(), 1);
    EXPECT_NE(a->ChildNodes()->Item(0), a);
    EXPECT_EQ(a->ChildNodes()->Item(0)->ParentNode(), a);
    XmlNodePtr inner = a->ChildNodes()->Item(0);
    // Here a is the parent of the target, not the target itself, so the check has to look up the
    // chain of ancestors.
    inner->ChildNodes()->Add(a);
    EXPECT_NE(inner->ChildNodes()->Item(0), a);
    EXPECT_EQ(a->ParentNode(), nullptr);
}

// A parsed node keeps its children itself until its list is asked for; nothing of that shows.
TEST(XmlNode, ChildrenWithoutAListYetNavigateAndMoveIntoTheListAskedFor) {
    XmlDocumentPtr document = XmlDocumentFromText("<a><b/><!--x--><c/></a>");
    XmlNodePtr a = document->DocumentElement();
    // SelectNode reaches the child without asking for the list, so the sibling steps below run on
    // children the parent still keeps itself.
    XmlNodePtr b = a->SelectNode("b");
    EXPECT_TRUE(a->HasChildNodes());
    EXPECT_EQ(b->PreviousSibling(), nullptr);
    EXPECT_EQ(b->NextSibling()->NodeType(), nt::kComment);
    EXPECT_EQ(b->NextSibling()->NextSibling()->NodeName(), "c");
    EXPECT_EQ(b->ParentNode(), a);
    XmlNodeListPtr list = a->ChildNodes();
    EXPECT_EQ(list->Count(), 3);
    // The nodes move into the list as they are, so pointers taken earlier stay valid.
    EXPECT_EQ(list->Item(0), b);
    a->AppendElement("d");
    // A list once handed out is live: later additions through the element show up in it.
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(a->ChildNodes(), list);
    document->RemoveComments(a);
    EXPECT_EQ(XmlDumpChildren(a), "E b\n/\nE c\n/\nE d\n/\n");
}

TEST(XmlReferences, AChildHeldPastItsParentWithoutAListLosesItsParentLink) {
    XmlNodePtr c;
    {
        XmlDocumentPtr document = XmlDocumentFromText("<a><b/><c/></a>");
        c = document->DocumentElement()->SelectNode("c");
        EXPECT_EQ(c->ParentNode()->NodeName(), "a");
        // One reference is the parent's and one is c, the same count a list would give.
        EXPECT_EQ(refCountOf(c), 2);
    }
    EXPECT_EQ(c->ParentNode(), nullptr);
    EXPECT_EQ(c->PreviousSibling(), nullptr);
    EXPECT_EQ(refCountOf(c), 1);
}

TEST(XmlNode, ChildNodesIsNeverNullAndStaysTheSame) {
    XmlDocumentPtr document = XmlDocumentFromText("<a/>");
    XmlNodePtr a = document->DocumentElement();
    XmlNodeListPtr list = a->ChildNodes();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(a->ChildNodes(), list);
    EXPECT_EQ(a->Text(), "");
    // Asking for the list creates it, but an empty list does not make the element a parent.
    EXPECT_FALSE(a->HasChildNodes());
}

TEST(XmlNode, TextJoinsTheTrimmedPiecesOfTextAndCData) {
    struct Case {
        const char* xml;
        bool preserve;
        const char* text;
    };
    // Pieces are joined with one blank, and text inside b does not belong to a. An empty piece
    // adds no blank, so the third case is just v. With white space preserved, the pieces " x " and
    // " z " plus the joining blank put three blanks between x and z.
    const Case cases[] = {
        {"<a> x <b>y</b> z </a>", false, "x z"},
        {"<a> <![CDATA[ p ]]> q</a>", false, "p q"},
        {"<a><![CDATA[]]><!--m--><?p d?>v</a>", false, "v"},
        {"<a> x <b>y</b> z </a>", true, " x   z "},
        {"<a>&lt;&#65;&#x42;</a>", false, "<AB"},
    };
    for (const Case& c : cases) {
        XmlDocumentPtr document = NewXmlDocument();
        // Set before loading, so that it is in force both while parsing and when the text is read.
        document->SetPreserveWhiteSpace(c.preserve);
        document->LoadXml(c.xml);
        EXPECT_EQ(document->DocumentElement()->Text(), c.text) << c.xml;
    }
}

TEST(XmlNode, TextOfEachKind) {
    XmlDocumentPtr document = XmlDocumentFromText("<a> t <![CDATA[ c ]]><!-- m --><?p  d ?></a>");
    XmlNodeListPtr children = document->DocumentElement()->ChildNodes();
    EXPECT_EQ(children->Item(0)->Text(), "t");
    EXPECT_EQ(children->Item(1)->Text(), "c");
    EXPECT_EQ(children->Item(2)->Text(), "m");
    // The data of an instruction is not trimmed, unlike the text of the other kinds.
    EXPECT_EQ(children->Item(3)->Text(), "  d ");
    EXPECT_EQ(document->Text(), "");
    // The setting is consulted when the text is read: the same node gives c before and c with its
    // blanks after, with no reload.
    document->SetPreserveWhiteSpace(true);
    EXPECT_EQ(children->Item(1)->Text(), " c ");
}

TEST(XmlNode, AttrValueOfAMissingNameIsAnEmptyStringAndInternsTheName) {
    XmlDocumentPtr document = XmlDocumentFromText("<a b='1' c=''/>");
    XmlNodePtr a = document->DocumentElement();
    TXmlNameTable& table = tableOf(a);
    const std::uint32_t before = table.NameCount();
    const TXmlValue missing = a->AttrValue("zz");
    EXPECT_EQ(missing.Type(), vt::kString);
    EXPECT_EQ(missing.ToText(), "");
    // Even a failed lookup interns its name, so reading attributes by arbitrary names makes the
    // table grow.
    EXPECT_EQ(table.NameCount(), before + 1);
    EXPECT_EQ(a->AttrValue("b"), TXmlValue::String("1"));
    EXPECT_EQ(a->AttrValue("B").ToText(), "");
    EXPECT_EQ(a->AttrType("zz"), vt::kString);
    EXPECT_EQ(a->AttrValue("zz", TXmlValue::Int32(7)), TXmlValue::Int32(7));
    // A missing attribute and an empty one both read as empty text; only HasAttr tells them apart.
    EXPECT_TRUE(a->HasAttr("c"));
    EXPECT_FALSE(a->HasAttr("zz"));
}

TEST(XmlNode, AttributeListKeepsOrder) {
    XmlDocumentPtr document = XmlDocumentFromText("<a x='1' y='2' z='3'/>");
    XmlNodePtr a = document->DocumentElement();
    EXPECT_EQ(a->AttrCount(), 3);
    EXPECT_EQ(a->AttrNameAt(1), "y");
    a->SetAttrValue("y", TXmlValue::Int32(5));
    a->SetAttrValue("w", TXmlValue::Boolean(true));
    EXPECT_EQ(a->AttrType("y"), vt::kInt32);
    a->RemoveAttr("x");
    a->AssignAttrValue("v", TXmlValue::Null());
    // Setting y keeps its place, w and v go to the end, and removing x moves the rest up: y, z, w,
    // v. True is written as 1, and null has its own mark.
    EXPECT_EQ(XmlDumpNode(a), "E a\n  A y=5\n  A z=3\n  A w=1\n  A v={{null}}\n/\n");
    // Four attributes are left, so index 4 is the first one outside.
    EXPECT_THROW(a->AttrNameAt(4), EXmlError);
    a->ClearAttrs();
    EXPECT_EQ(a->AttrCount(), 0);
}

TEST(XmlNode, TypedContent) {
    XmlDocumentPtr document = XmlDocumentFromText("<r><a>t</a><b/><!--m--></r>");
    XmlNodeListPtr children = document->DocumentElement()->ChildNodes();
    XmlNodePtr a = children->Item(0);
    XmlNodePtr b = children->Item(1);
    XmlNodePtr m = children->Item(2);
    EXPECT_EQ(a->DataType(), vt::kString);
    EXPECT_EQ(a->TypedValue(), TXmlValue::String("t"));
    EXPECT_EQ(b->DataType(), vt::kString);
    b->SetTypedValue(TXmlValue::Double(1.5));
    EXPECT_EQ(b->DataType(), vt::kDouble);
    // A double is written with 15 significant digits and a four-digit exponent.
    EXPECT_EQ(b->Text(), "1.50000000000000E+0000");
    a->SetTypedValue(TXmlValue::Int32(4));
    // Setting a typed value drops the children, and the value is held by the element itself rather
    // than in a text node.
    EXPECT_FALSE(a->HasChildNodes());
    EXPECT_EQ(a->TypedValue(), TXmlValue::Int32(4));
    a->ChildNodes()->Item(0);  // the value moves into a text child with the list
    EXPECT_EQ(a->ChildNodes()->Item(0)->TypedValue(), TXmlValue::Int32(4));
    // Asking for the list changed the answer: the Int32 now belongs to the text child, and the
    // element reports string again.
    EXPECT_EQ(a->DataType(), vt::kString);
    m->SetTypedValue(TXmlValue::Boolean(true));
    // A comment stores only text, so the boolean becomes 1 and its type is lost.
    EXPECT_EQ(m->Text(), "1");
    EXPECT_EQ(m->DataType(), vt::kString);
}

TEST(XmlNode, SetTextOfEachKind) {
    XmlDocumentPtr document = XmlDocumentFromText("<r><a><x/>t</a><!--m--><?p d?></r>");
    XmlNodePtr r = document->DocumentElement();
    XmlNodeListPtr children = r->ChildNodes();
    children->Item(0)->SetText("new");
    // The new text replaces all children, the element x included, and counts as a value, not a
    // child. The dump below still writes it as a text line.
    EXPECT_FALSE(children->Item(0)->HasChildNodes());
    EXPECT_EQ(children->Item(0)->Text(), "new");
    children->Item(1)->SetText("c2");
    children->Item(2)->SetText("d2");
    EXPECT_EQ(XmlDumpNode(r), "E r\n  E a\n    T new\n  /\n  M c2\n  P p d2\n/\n");
    // On a document this removes even the document element and leaves a single text node.
    document->SetText("only");
    EXPECT_EQ(XmlDumpChildren(document), "T only\n");
}

TEST(XmlNode, PathJoinsNamesBelowTheDocument) {
    XmlDocumentPtr document = XmlDocumentFromText("<a><b><c/></b></a>");
    XmlNodePtr a = document->DocumentElement();
    XmlNodePtr c = a->ChildNodes()->Item(0)->ChildNodes()->Item(0);
    EXPECT_EQ(c->Path(), "a\\b\\c");
    EXPECT_EQ(a->Path(), "a");
    // An element without a parent has an empty path, although it has a name; below a document, the
    // first level gives the name alone.
    EXPECT_EQ(NewXmlElement("x")->Path(), "");
}

TEST(XmlNode, NewElementUsesTheGivenNameTable) {
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr element = NewXmlElement("e", document->NameTable());
    EXPECT_EQ(element->NameTable(), document->NameTable());
    EXPECT_EQ(element->NodeNameId(), document->NameTable()->Intern("e"));
    XmlElementPtr own = NewXmlElement("e");
    // Without a table argument the element gets one of its own, so adding it to a document later
    // inserts a copy.
    EXPECT_NE(own->NameTable(), document->NameTable());
    EXPECT_EQ(own->NodeName(), "e");
    EXPECT_EQ(own->ParentNode(), nullptr);
}

TEST(XmlReferences, ReleasingAVeryDeepTreeNeedsNoStackPerLevel) {
    XmlElementPtr root = NewXmlElement("r");
    auto* table = static_cast<TXmlNameTable*>(root->NameTable()->Instance());
    const NameId name = table->Intern("d");
    TXmlNode* parent = XmlNodeOf(root);
    for (int i = 0; i < 300000; ++i) {
        // Built from the implementing classes, because parsed input is refused beyond kXmlMaxDepth
        // levels. Each child is handed to its parent, so the pointer root alone holds the whole
        // chain.
        auto* child = new TXmlElement(table, name);
        parent->Children().AppendNew(child);
        parent = child;
    }
    root = nullptr;  // must not overflow the stack
    SUCCEED();
}

}  // namespace
}  // namespace guide::xml
