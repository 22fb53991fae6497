// Editing trees: paths, selection, tree editing, children by name, document operations.
#include <gtest/gtest.h>

#include "xml/dump.h"
#include "xml/xml.h"
#include "xml/xml_test_util.h"

namespace guide::xml {
namespace {

using test::messageOf;

XmlDocumentPtr parse(const char* xml) {
    return XmlDocumentFromText(xml);
}

TEST(XmlSelection, PathsFollowNamesBelowEachOther) {
    // Each path step looks only at direct children. "b" therefore finds the 3 directly below r,
    // although the b holding 1 comes earlier in the text.
    XmlDocumentPtr document = parse("<r><a><x/><b>1</b></a><a><b>2</b></a><b>3</b></r>");
    XmlNodePtr root = document->DocumentElement();
    EXPECT_EQ(root->SelectNode("a\\b")->Text(), "1");
    EXPECT_EQ(root->SelectNode("b")->Text(), "3");
    EXPECT_EQ(root->SelectNode("c"), nullptr);
    // A step that finds nothing in the middle of a path ends the search with null; it is not an
    // error.
    EXPECT_EQ(root->SelectNode("c\\b"), nullptr);
    EXPECT_EQ(root->SelectNodes("a")->Count(), 2);
    EXPECT_EQ(root->SelectNodes("a\\b")->Count(), 1) << "the rest is looked up below the first a";
    EXPECT_EQ(root->SelectNodes("z")->Count(), 0);
    EXPECT_EQ(root->SelectNodes("z\\b")->Count(), 0);
    EXPECT_EQ(document->SelectNode("r\\a\\b")->Text(), "1");
    // The free-standing list leaves the parents alone.
    XmlNodeListPtr found = root->SelectNodes("a");
    // A node has one parent, so putting it into the result list must not change that link.
    // Otherwise a mere search would detach nodes from the tree.
    EXPECT_EQ(found->Item(0)->ParentNode(), root);
}

TEST(XmlSelection, PathThatIsNoNameIsNotSupported) {
    // The temporary document pointer is gone after this line, so root has to stay usable without
    // it.
    XmlNodePtr root = parse("<r/>")->DocumentElement();
    // The steps between backslashes must be valid names. "a/b" fails because the slash is no
    // separator here, and the empty path is refused too, although SetValue accepts it for the node
    // itself.
    for (const char* path : {"a b", "", "1a", "a/b", "*"}) {
        EXPECT_EQ(messageOf([&] { root->SelectNode(path); }), "This feature is not supported")
            << path;
        EXPECT_EQ(messageOf([&] { root->SelectNodes(path); }), "This feature is not supported")
            << path;
    }
}

TEST(XmlSelection, FindElementComparesTypedValues) {
    XmlDocumentPtr document = parse("<r><i id='1'/><i id='2' k='x'/><j id='2'/></r>");
    XmlNodePtr root = document->DocumentElement();
    // The attributes were parsed as text, yet "2" matches the integer 2 and "1" the double 1.0:
    // the comparison converts between types.
    EXPECT_EQ(root->FindElement("i", "id", TXmlValue::Int32(2))->AttrText("k"), "x");
    EXPECT_EQ(root->FindElement("i", "id", TXmlValue::String("2"))->AttrText("k"), "x");
    EXPECT_EQ(root->FindElement("i", "id", TXmlValue::Double(1.0))->AttrText("id"), "1");
    EXPECT_EQ(root->FindElement("i", "id", TXmlValue::Int32(3)), nullptr);
    // An element without the attribute never matches, even if the name is right.
    EXPECT_EQ(root->FindElement("j", "k", TXmlValue::String("x")), nullptr);
    // This changes the first i, which the search meets first. Comparing "word" with a number must
    // not end the search, since the match is the second i.
    root->SelectNode("i")->SetAttrText("id", "word");
    EXPECT_EQ(root->FindElement("i", "id", TXmlValue::Int32(2))->AttrText("k"), "x")
        << "a comparison that fails counts as unequal";
}

TEST(XmlPathValues, AttributesAndChildren) {
    XmlDocumentPtr document = parse("<r><a><b>t</b></a></r>");
    XmlNodePtr root = document->DocumentElement();
    // A path that leads nowhere gives an empty string, and its type is string rather than null.
    TXmlValue missing = root->Value("@x");
    EXPECT_EQ(missing.Type(), vt::kString);
    EXPECT_EQ(missing.ToText(), "");
    root->SetValue("@x", TXmlValue::Int32(5));
    // The path setter keeps the type of the value; it does not turn 5 into text.
    EXPECT_EQ(root->AttrType("x"), vt::kInt32);
    EXPECT_EQ(root->Value("@x").SignedPayload(), 5);

    EXPECT_EQ(root->Value("a\\b").ToText(), "t");
    EXPECT_EQ(root->Value("a\\c").Type(), vt::kString);
    root->SetValue("a\\b", TXmlValue::Double(1.5));
    EXPECT_EQ(root->Value("a\\b").Type(), vt::kDouble);
    // The child n does not exist yet, so SetValue creates it. On reading, the missing a\c above
    // only gave an empty string.
    root->SetValue("n", TXmlValue::Boolean(true));
    EXPECT_EQ(root->SelectNode("n")->DataType(), vt::kBoolean);
    // The empty path means the node itself. Its new value takes the place of all its content, so
    // the children a and n are gone.
    root->SetValue("", TXmlValue::Int16(3));
    EXPECT_EQ(root->TypedValue().Type(), vt::kInt16);
    EXPECT_FALSE(root->HasChildNodes());
    EXPECT_EQ(messageOf([&] { root->Value("a b"); }), "This feature is not supported");
}

TEST(XmlTreeEditing, CloneCopiesByKind) {
    XmlDocumentPtr document = parse(
        "<?xml version='1.0' encoding='GBK'?><r k='v'><a>t</a><?pi d?><!--c--><![CDATA[x]]></r>");
    document->SetPreserveWhiteSpace(true);
    XmlNodePtr root = document->DocumentElement();
    // A shallow copy takes the name and the attributes but no children. It belongs to no parent
    // and shares the name table, so name ids stay comparable.
    XmlNodePtr shallow = root->CloneNode(false);
    EXPECT_EQ(shallow->ParentNode(), nullptr);
    EXPECT_EQ(shallow->NameTable(), root->NameTable());
    EXPECT_EQ(shallow->AttrText("k"), "v");
    EXPECT_FALSE(shallow->HasChildNodes());
    XmlNodePtr deep = root->CloneNode(true);
    EXPECT_EQ(XmlDumpNode(deep), XmlDumpNode(root));

    // Even a deep clone drops the declaration's version and encoding, so a cloned declaration
    // needs them set again.
    XmlNodePtr declaration = document->ChildNodes()->Item(0)->CloneNode(true);
    EXPECT_EQ(declaration->NodeName(), "xml");
    EXPECT_EQ(declaration->AttrCount(), 0) << "a cloned declaration has no attributes";

    XmlNodePtr copy = document->CloneNode(true);
    // Cloning a document gives a real document, but with default settings: the encoding GBK and
    // the preserved white space of the source are not taken over.
    auto* clonedDocument = dynamic_cast<IXmlDocument*>(copy.get());
    ASSERT_NE(clonedDocument, nullptr);
    EXPECT_EQ(clonedDocument->Encoding(), "UTF-8");
    EXPECT_EQ(clonedDocument->Version(), "V1.0");
    EXPECT_FALSE(clonedDocument->PreserveWhiteSpace());
    EXPECT_EQ(document->Encoding(), "GBK");
}

TEST(XmlTreeEditing, InsertAppendReplaceRemove) {
    XmlDocumentPtr document = parse("<r><a/><b/></r>");
    XmlNodePtr root = document->DocumentElement();
    root->InsertElement("first", 0);
    // The position -1 means the end.
    root->InsertElement("last", -1);
    EXPECT_EQ(root->Xml(), "\r\n<r>\r\n  <first/>\r\n  <a/>\r\n  <b/>\r\n  <last/>\r\n</r>");

    XmlNodePtr b = root->SelectNode("b");
    XmlNodePtr a = root->SelectNode("a");
    // The order goes from first, a, b, last to first, b, a, last, so b is at 1. The append below
    // moves it on to 3, behind last.
    root->InsertBefore(b, a);
    EXPECT_EQ(root->ChildNodes()->IndexOf(b), 1) << "a child moves, it is not doubled";
    EXPECT_EQ(root->ChildNodes()->Count(), 4);
    root->AppendChild(b);
    EXPECT_EQ(root->ChildNodes()->IndexOf(b), 3);
    XmlElementPtr fresh = document->CreateElement("new");
    // Without a reference node, InsertBefore appends.
    root->InsertBefore(fresh, nullptr);
    EXPECT_EQ(root->ChildNodes()->Last(), XmlNodePtr(fresh));

    XmlElementPtr other = document->CreateElement("other");
    // The new node takes the place of a at index 1, and a is handed back without a parent, ready
    // for use elsewhere.
    EXPECT_EQ(root->ReplaceChild(other, a), a);
    EXPECT_EQ(a->ParentNode(), nullptr);
    EXPECT_EQ(root->ChildNodes()->IndexOf(XmlNodePtr(other)), 1);
    // The node to replace is no child of root, so null is returned and no exception is raised.
    EXPECT_EQ(root->ReplaceChild(a, document->CreateElement("stranger")), nullptr);
    // RemoveChild returns the index the child had: the order was first, other, last, b, new. The
    // second call finds nothing and returns -1.
    EXPECT_EQ(root->RemoveChild(b), 3);
    EXPECT_EQ(root->RemoveChild(b), -1);
    root->ClearChildren();
    EXPECT_FALSE(root->HasChildNodes());
}

TEST(XmlTreeEditing, NodeOfAnotherTreeIsCopied) {
    XmlDocumentPtr one = parse("<r><a x='1'/></r>");
    XmlDocumentPtr two = parse("<s/>");
    XmlNodePtr a = one->DocumentElement()->SelectNode("a");
    // The source tree keeps its node, and the returned pointer is the copy. Further edits must go
    // through that pointer, since changes to a would not show in the second tree.
    XmlNodePtr inserted = two->DocumentElement()->AppendChild(a);
    EXPECT_NE(inserted, a);
    EXPECT_EQ(inserted->AttrText("x"), "1");
    EXPECT_EQ(a->ParentNode(), one->DocumentElement());
}

TEST(XmlChildren, CreatingChildren) {
    XmlElementPtr root = NewXmlElement("r");
    EXPECT_EQ(root->AppendElement("e")->NodeType(), nt::kElement);
    XmlTextPtr text = root->AppendText("t");
    // Text given as a string is stored as a typed string value, not as an untyped one.
    EXPECT_EQ(text->TypedValue().Type(), vt::kString);
    EXPECT_EQ(root->AppendCDATA("c")->NodeType(), nt::kCDATASection);
    EXPECT_EQ(root->AppendComment("m")->NodeType(), nt::kComment);
    XmlProcessingInstructionPtr pi = root->AppendProcessingInstruction("p", "d");
    EXPECT_EQ(pi->NodeName(), "p");
    EXPECT_EQ(pi->Text(), "d");
    EXPECT_EQ(root->ChildNodes()->Count(), 5);
    EXPECT_EQ(text->ParentNode(), XmlNodePtr(root));
}

TEST(XmlChildren, ChildByName) {
    XmlDocumentPtr document = parse("<r><a> x </a><b/></r>");
    XmlNodePtr root = document->DocumentElement();
    // The blanks around the x in the source do not appear in the result.
    EXPECT_EQ(root->ChildText("a", "d"), "x");
    EXPECT_EQ(root->ChildText("z", "d"), "d");
    EXPECT_TRUE(root->HasChild("b"));
    EXPECT_FALSE(root->HasChild("z"));
    root->SetChildText("a", "y");
    // The missing child is appended, so z becomes the last one, while the existing a above only
    // gets a new text.
    root->SetChildText("z", "new");
    EXPECT_EQ(root->ChildText("a"), "y");
    EXPECT_EQ(root->ChildNodes()->Last()->NodeName(), "z");
    EXPECT_EQ(root->RequiredChild("b")->NodeName(), "b");
    EXPECT_EQ(messageOf([&] { root->RequiredChild("q"); }), "Error: Child node \"q\" not found");
    const std::int32_t before = root->ChildNodes()->Count();
    // EnsuredChild returns the existing b and adds nothing. For q, which is missing, it appends
    // one child, so the count rises from 3 to 4.
    EXPECT_EQ(root->EnsuredChild("b"), root->SelectNode("b"));
    EXPECT_EQ(root->ChildNodes()->Count(), before);
    root->EnsuredChild("q");
    EXPECT_EQ(root->ChildNodes()->Count(), before + 1);
}

TEST(XmlDocumentOps, NewDocumentHasDeclarationAndRoot) {
    XmlDocumentPtr document = parse("<old/>");
    // The old root is discarded, and the empty version and encoding are replaced by 1.0 and UTF-8.
    XmlElementPtr root = document->NewDocument("", "", "root");
    EXPECT_EQ(XmlDumpChildren(document), "P xml\n  A version=1.0\n  A encoding=UTF-8\nE root\n/\n");
    EXPECT_EQ(document->DocumentElement(), XmlNodePtr(root));
    // A declaration and an empty root do not count as content; the text added below does.
    EXPECT_FALSE(document->HasContent());
    root->AppendText("x");
    EXPECT_TRUE(document->HasContent());
    document->NewDocument("1.1", "GBK", "r");
    EXPECT_EQ(document->ChildNodes()->First()->AttrText("version"), "1.1");
    EXPECT_EQ(document->ChildNodes()->First()->AttrText("encoding"), "GBK");
}

TEST(XmlDocumentOps, CreatedNodesHaveNoParent) {
    XmlDocumentPtr document = NewXmlDocument();
    EXPECT_EQ(document->CreateElement("e")->ParentNode(), nullptr);
    EXPECT_EQ(document->CreateText("t")->Text(), "t");
    EXPECT_EQ(document->CreateCDATASection("c")->NodeType(), nt::kCDATASection);
    EXPECT_EQ(document->CreateComment("m")->NodeType(), nt::kComment);
    EXPECT_EQ(document->CreateProcessingInstruction("p", "d")->Text(), "d");
    EXPECT_EQ(document->CreateElement("e")->NameTable(), document->NameTable());
    // Creating a node does not insert it. The document is still empty here, though its new
    // elements use its name table.
    EXPECT_FALSE(document->HasChildNodes());
}

TEST(XmlDocumentOps, RemoveComments) {
    XmlDocumentPtr document = parse(
        "<!--top--><r><!--1--><a><!--2--><b><!--3--></b></a>"
        "<!--4--></r>");
    XmlNodePtr root = document->DocumentElement();
    // Only comments inside the given element go, so b loses the 3 while 1, 2 and 4 stay.
    document->RemoveComments(root->SelectNode("a\\b"));
    EXPECT_EQ(XmlDumpNode(root), "E r\n  M 1\n  E a\n    M 2\n    E b\n    /\n  /\n  M 4\n/\n");
    // A comment stands for the first comment among its siblings.
    document->RemoveComments(root->ChildNodes()->Last());
    EXPECT_EQ(XmlDumpNode(root), "E r\n  E a\n    M 2\n    E b\n    /\n  /\n  M 4\n/\n");
    // On an element the removal reaches every depth below it: both the 2 inside a and the 4
    // directly under r disappear.
    document->RemoveComments(root);
    EXPECT_EQ(XmlDumpNode(root), "E r\n  E a\n    E b\n    /\n  /\n/\n");
    // The document node is no element, so the comment before the root stays. Removing comments
    // from a whole tree therefore has to start at the root element.
    document->RemoveComments(document);
    EXPECT_EQ(document->ChildNodes()->First()->NodeName(), "#comment") << "other kinds: nothing";
}

}  // namespace
}  // namespace guide::xml
