// The schema for editors (docs/guide.xsd) and guide-check describe one format: an attribute the
// schema offers and guide-check calls unknown, or one guide-check accepts and the schema refuses,
// misleads an author whichever tool they trust.
#include "read_attributes.h"

#include "navigation/guide/guide_elements.h"
#include "navigation/guide/named_pictures.h"
#include "xml/xml.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace guide::check {
namespace {

using navigation::attributeText;
using navigation::childrenOf;

// An attribute as the schema gives it: its type's name, or the values of an inline list.
using TSchemaAttributes = std::map<std::string, std::string>;

// Reads the schema once, in the constructor, and resolves named types, attribute groups and
// extensions into one flat attribute map for each element name. After that the object is only
// read, through elements().
class TSchema {
  public:
    explicit TSchema(const std::string& file) : document_(xml::NewXmlDocument()) {
        document_->LoadFromFile(file);
        index(document_->DocumentElement());
    }

    // Every element the schema declares, anywhere, with its attributes.
    const std::map<std::string, TSchemaAttributes>& elements() const { return elements_; }

  private:
    // Named types and groups are taken from the direct children of the root alone. All of them
    // must be in the maps before collectElements runs, since an element may use a type that is
    // declared further down in the file.
    void index(const xml::XmlNodePtr& node) {
        for (const xml::XmlNodePtr& child : childrenOf(node)) {
            const std::string kind = child->NodeName();
            if (kind == "xs:complexType" && !attributeText(child, "name").empty()) {
                types_[attributeText(child, "name")] = child;
            } else if (kind == "xs:attributeGroup" && !attributeText(child, "name").empty()) {
                groups_[attributeText(child, "name")] = child;
            }
        }
        collectElements(node);
    }

    void collectElements(const xml::XmlNodePtr& node) {
        for (const xml::XmlNodePtr& child : childrenOf(node)) {
            if (child->NodeName() == "xs:element") {
                const std::string type = attributeText(child, "type");
                const xml::XmlNodePtr inline_ = navigation::firstChild(child, "xs:complexType");
                // The entry is created even if no attributes follow, so an element without any
                // still counts as declared. Elements of the same name in different places share
                // one entry, and their attributes are merged.
                TSchemaAttributes& attributes = elements_[attributeText(child, "name")];
                // A built-in type such as xs:string is not in types_ and adds no attributes.
                if (types_.count(type)) {
                    attributesOf(types_.at(type), attributes);
                } else if (inline_) {
                    attributesOf(inline_, attributes);
                }
            }
            // Goes down through every kind of node, as elements also stand inside named and inline
            // types.
            collectElements(child);
        }
    }

    // Adds to the map it is given and calls itself for groups and base types. A name that is met
    // again overwrites the earlier type. A reference to a group that was not indexed makes at()
    // throw.
    void attributesOf(const xml::XmlNodePtr& type, TSchemaAttributes& into) const {
        for (const xml::XmlNodePtr& child : childrenOf(type)) {
            const std::string kind = child->NodeName();
            if (kind == "xs:attribute") {
                into[attributeText(child, "name")] = typeOf(child);
            } else if (kind == "xs:attributeGroup") {
                attributesOf(groups_.at(attributeText(child, "ref")), into);
            } else if (kind == "xs:complexContent" || kind == "xs:simpleContent") {
                const xml::XmlNodePtr extension = navigation::firstChild(child, "xs:extension");
                // ASSERT_TRUE needs a function that returns void and leaves only this call; the
                // callers carry on with the attributes found so far.
                ASSERT_TRUE(extension) << "only extensions are read here";
                // The base comes first, so that the extension's own attributes win over inherited
                // ones of the same name. A base that is built in has nothing to add.
                if (types_.count(attributeText(extension, "base"))) {
                    attributesOf(types_.at(attributeText(extension, "base")), into);
                }
                attributesOf(extension, into);
            }
        }
    }

    // "list:1 0 true false" for a type written inline.
    static std::string typeOf(const xml::XmlNodePtr& attribute) {
        if (!attributeText(attribute, "type").empty()) {
            return attributeText(attribute, "type");
        }
        std::string values = "list:";
        const xml::XmlNodePtr simple = navigation::firstChild(attribute, "xs:simpleType");
        const xml::XmlNodePtr restriction =
            simple ? navigation::firstChild(simple, "xs:restriction") : nullptr;
        for (const xml::XmlNodePtr& value :
             restriction ? childrenOf(restriction) : std::vector<xml::XmlNodePtr>{}) {
            if (value->NodeName() == "xs:enumeration") {
                // "list:" is 5 characters long, so the first value gets no space and later ones
                // do: "list:1", then "list:1 0". The values keep the order of the schema, and the
                // text for Switch in schemaTypeOf must list them in that same order.
                values += (values.size() > 5 ? " " : "") + attributeText(value, "value");
            }
        }
        return values;
    }

    xml::XmlDocumentPtr document_;
    std::map<std::string, xml::XmlNodePtr> types_;
    std::map<std::string, xml::XmlNodePtr> groups_;
    std::map<std::string, TSchemaAttributes> elements_;
};

// The schema's type for each way the program reads a value.
std::string schemaTypeOf(TValueKind kind) {
    // There is no default label, so a compiler that checks switches can report a kind without a
    // case. The "?" at the end equals no type name of a schema, so such a kind would fail the
    // comparison.
    switch (kind) {
        case TValueKind::Text:
            return "text";
        case TValueKind::Number:
            return "Integer";
        case TValueKind::Colour:
            return "Colour";
        case TValueKind::Byte:
            return "Byte";
        case TValueKind::FourNumbers:
            return "FourIntegers";
        case TValueKind::Visibility:
            return "Visibility";
        case TValueKind::Switch:
            return "list:1 0 true false";
        case TValueKind::ShowFlag:
            return "ShowFlag";
        case TValueKind::VerAlign:
            return "VerAlign";
        case TValueKind::HorAlign:
            return "HorAlign";
        case TValueKind::Container:
            return "Container";
        case TValueKind::ExecuteTime:
            return "ExecuteTime";
        case TValueKind::ExecuteType:
            return "ExecuteType";
    }
    return "?";
}

// Loaded at the first call and shared by both tests; a failed assertion during loading is reported
// in whichever test calls first.
const TSchema& schema() {
    static const TSchema loaded(std::string(GUIDE_SOURCE_DIR) + "/docs/guide.xsd");
    return loaded;
}

TEST(GuideSchemaAndGuideCheck, KnowTheSameElements) {
    // Sets are compared, so neither the order nor a repeated name in elementsRead() matters.
    std::set<std::string> declared;
    for (const auto& [name, attributes] : schema().elements()) {
        declared.insert(name);
    }
    const std::set<std::string> read(elementsRead().begin(), elementsRead().end());
    EXPECT_EQ(declared, read);
}

TEST(GuideSchemaAndGuideCheck, GiveEachElementTheSameAttributesOfTheSameKinds) {
    for (const std::string_view element : elementsRead()) {
        const auto found = schema().elements().find(std::string(element));
        // Ends the whole test, as the iterator is used below; the elements after this one are then
        // not compared.
        ASSERT_NE(found, schema().elements().end()) << element;
        std::map<std::string, std::string> read;
        for (const TAttribute& attribute : attributesRead(element)) {
            read[std::string(attribute.name)] = schemaTypeOf(attribute.kind);
        }
        // A copy, because the types are changed below while the shared schema stays const.
        std::map<std::string, std::string> declared = found->second;
        // The program reads file and font names as any text.
        for (auto& [name, type] : declared) {
            // A FileName in the schema becomes "text", which is what schemaTypeOf gives for
            // TValueKind::Text. The other type names must match exactly.
            if (type == "xs:string" || type == "FileName" || type == "FontName") {
                type = "text";
            }
        }
        EXPECT_EQ(declared, read) << "<" << element << ">";
    }
}

}  // namespace
}  // namespace guide::check
