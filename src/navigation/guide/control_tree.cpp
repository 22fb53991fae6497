#include "navigation/guide/control_tree.h"

#include <algorithm>
#include <set>

#include "navigation/guide/guide_attributes.h"
#include "navigation/guide/guide_elements.h"
#include "text/nearest_names.h"
#include "xml/xml.h"

namespace guide::navigation {
namespace {

TControlNode readWindow(const xml::XmlNodePtr& e) {
    TControlNode node;
    readStringAttr(attributeText(e, "Name"), node.Name);
    readStringAttr(attributeText(e, "Class"), node.ClassName);
    readIntegerAttr(attributeText(e, "X"), node.X);
    readIntegerAttr(attributeText(e, "Y"), node.Y);
    readIntegerAttr(attributeText(e, "Width"), node.Width);
    readIntegerAttr(attributeText(e, "Height"), node.Height);
    const xml::XmlNodeListPtr children = e->ChildNodes();
    for (std::int32_t i = 0; children && i < children->Count(); ++i) {
        const xml::XmlNodePtr child = children->Item(i);
        if (child->NodeType() == xml::nt::kElement && child->NodeName() == "Window") {
            node.Children.push_back(readWindow(child));
        }
    }
    return node;
}

void writeWindow(const xml::XmlElementPtr& parent, const TControlNode& node) {
    const xml::XmlElementPtr e = parent->AppendElement("Window");
    e->SetAttrText("Name", node.Name);
    e->SetAttrText("Class", node.ClassName);
    e->SetAttrInt("X", node.X);
    e->SetAttrInt("Y", node.Y);
    e->SetAttrInt("Width", node.Width);
    e->SetAttrInt("Height", node.Height);
    for (const TControlNode& child : node.Children) {
        writeWindow(e, child);
    }
}

void collectNames(const TControlNode& node, std::set<std::string>& names) {
    if (!node.Name.empty()) {
        names.insert(node.Name);
    }
    for (const TControlNode& child : node.Children) {
        collectNames(child, names);
    }
}

}  // namespace

std::vector<TControlNode> readControlTree(const std::string& xmlText) {
    const xml::XmlDocumentPtr document = xml::XmlDocumentFromText(xmlText);
    const xml::XmlNodePtr root = document->DocumentElement();
    std::vector<TControlNode> forms;
    const xml::XmlNodeListPtr children = root ? root->ChildNodes() : nullptr;
    for (std::int32_t i = 0; children && i < children->Count(); ++i) {
        const xml::XmlNodePtr child = children->Item(i);
        if (child->NodeType() == xml::nt::kElement && child->NodeName() == "Window") {
            forms.push_back(readWindow(child));
        }
    }
    return forms;
}

std::string readControlTreeFile(const platform::IFiles& files, const std::string& file,
                                const std::string& shownName, std::vector<TControlNode>& forms) {
    const std::optional<std::string> text = files.readFile(file);
    if (!text) {
        return "the saved windows " + shownName + " cannot be read";
    }
    try {
        forms = readControlTree(*text);
    } catch (const xml::EXmlError& error) {
        return shownName + ":" + std::to_string(error.Line()) + ":" +
               std::to_string(error.Column()) + ": " + error.what();
    }
    return "";
}

std::string writeControlTree(const std::vector<TControlNode>& forms) {
    const xml::XmlDocumentPtr document = xml::NewXmlDocument();
    const xml::XmlElementPtr root = document->NewDocument("1.0", "UTF-8", "HostWindows");
    for (const TControlNode& form : forms) {
        writeWindow(root, form);
    }
    std::string text;
    document->SaveToText(text);
    return text + "\r\n";
}

const TControlNode* findControl(const TControlNode& parent, const std::string& name) {
    for (const TControlNode& child : parent.Children) {
        if (child.Name == name) {
            return &child;
        }
        if (const TControlNode* found = findControl(child, name)) {
            return found;
        }
    }
    return nullptr;
}

const TControlNode* findPathInTree(const std::vector<TControlNode>& forms,
                                   const std::vector<std::string>& items) {
    if (items.empty()) {
        return nullptr;
    }
    const auto form = std::find_if(forms.begin(), forms.end(),
                                   [&](const TControlNode& f) { return f.Name == items.front(); });
    if (form == forms.end()) {
        return nullptr;
    }
    if (items.size() == 1) {
        return &*form;
    }
    for (std::size_t i = items.size() - 1; i >= 1; --i) {
        if (const TControlNode* found = findControl(*form, items[i])) {
            return found;
        }
    }
    return nullptr;
}

std::vector<std::string> nearestNames(const std::vector<TControlNode>& forms,
                                      const std::string& name, std::size_t count) {
    std::set<std::string> names;
    for (const TControlNode& form : forms) {
        collectNames(form, names);
    }
    return text::nearestNames(names, name, count);
}

}  // namespace guide::navigation
