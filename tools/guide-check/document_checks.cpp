#include "document_checks.h"

#include <map>
#include <ostream>

#include "image/gdipimage.h"
#include "image/ninepatch_check.h"
#include "navigation/guide/find_path_items.h"
#include "navigation/guide/guide_file_names.h"

namespace guide::check {
namespace {

using navigation::attributeText;
using navigation::firstChild;
using navigation::isComment;

std::vector<xml::XmlNodePtr> childrenOf(const xml::XmlNodePtr& e) {
    std::vector<xml::XmlNodePtr> list;
    const xml::XmlNodeListPtr nodes = e ? e->ChildNodes() : nullptr;
    for (std::int32_t i = 0; nodes && i < nodes->Count(); ++i) {
        list.push_back(nodes->Item(i));
    }
    return list;
}

std::string trimmedAttribute(const xml::XmlNodePtr& e, std::string_view name) {
    std::string text;
    navigation::readStringAttr(attributeText(e, name), text);
    return text;
}

// The forms that became faces, in the order of the faces.
std::vector<xml::XmlNodePtr> formElements(const xml::XmlNodePtr& root) {
    std::vector<xml::XmlNodePtr> forms;
    for (const xml::XmlNodePtr& e : childrenOf(firstChild(root, "Forms"))) {
        if (!isComment(e) && !attributeText(e, "ID").empty()) {
            forms.push_back(e);
        }
    }
    return forms;
}

std::vector<xml::XmlNodePtr> stepElements(const xml::XmlNodePtr& root) {
    std::vector<xml::XmlNodePtr> steps;
    for (const xml::XmlNodePtr& e : childrenOf(firstChild(root, "GuideSteps"))) {
        if (e->NodeType() == xml::nt::kElement && e->NodeName() == "Step" &&
            !trimmedAttribute(e, "ID").empty()) {
            steps.push_back(e);
        }
    }
    return steps;
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// The beginning of a stray text, enough to find it.
std::string excerpt(const std::string& text) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    return line.size() > 40 ? line.substr(0, 40) + "..." : line;
}

const char* kindOf(const xml::XmlNodePtr& node) {
    switch (node->NodeType()) {
        case xml::nt::kText:
            return "text";
        case xml::nt::kCDATASection:
            return "a CDATA section";
        case xml::nt::kProcessingInstruction:
            return "a processing instruction";
        default:
            return nullptr;
    }
}

}  // namespace

xml::TXmlPosition TDocumentChecks::at(const xml::XmlNodePtr& node) const {
    return context_.document->PositionOf(node);
}

void TDocumentChecks::soundNinePatch(const xml::TXmlPosition& where, const std::string& what,
                                     const std::string& file, int blocks, bool content) {
    if (!checkedPictures_.insert(file).second || !context_.files.fileExists(file)) {
        return;
    }
    image::TGdipImage picture(nullptr, &context_.files);
    if (!picture.LoadFromFile(file) || picture.OriginImage() == nullptr) {
        findings_.problem(where, what + " " + context_.systemName(file) +
                                     " cannot be read as a picture; the program draws nothing");
        return;
    }
    for (const std::string& fault :
         image::ninePatchFaults(*picture.OriginImage(), {blocks, content})) {
        findings_.problem(
            where, what + " " + context_.systemName(file) + " is no sound nine-patch: " + fault);
    }
}

void TDocumentChecks::namedPicture(const xml::XmlNodePtr& element, const std::string& owner,
                                   bool resolved, const std::string& usedInstead, int blocks,
                                   bool content) {
    const std::string written = trimmedAttribute(element, "Image");
    if (written.empty()) {
        return;
    }
    const std::string what = "the picture of <" + element->NodeName() + "> of " + owner;
    // A name no file can have stands for "not found".
    const std::string notFound(1, '\0');
    const std::string file = resolved
                                 ? navigation::resolveGuideFile(context_.files, context_.directory,
                                                                written, context_.appDir, notFound)
                                 : written;
    if (file == notFound || !context_.files.fileExists(file)) {
        std::string text = what + ", \"" + written + "\", is not found";
        text += resolved ? " (looked up in " + context_.systemName(context_.directory) +
                               ", as written, and in " + context_.systemName(context_.appDir) + ")"
                         : " as written (this name is not looked up in the guide's folder)";
        text += !resolved ? "; the program draws no picture there"
                : usedInstead.empty()
                    ? "; the program keeps the picture it had before"
                    : "; the program uses " + context_.systemName(usedInstead) + " instead";
        findings_.problem(at(element), text);
        return;
    }
    soundNinePatch(at(element), what, file, blocks, content);
}

void TDocumentChecks::faceElements(const xml::XmlNodePtr& element, const std::string& owner,
                                   const navigation::TContentCfg* face) {
    struct TPicture {
        const char* element;
        bool resolved;
        std::string navigation::TContentCfg::*used;
        bool content;
    };
    static const TPicture kPictures[] = {
        {"MaskLayer", true, &navigation::TContentCfg::MaskImage, false},
        {"Pointer", true, &navigation::TContentCfg::PointerImage, false},
        {"MessageBox", true, &navigation::TContentCfg::MessageBoxImage, true},
        {"HighLight", false, &navigation::TContentCfg::HighLightImage, false},
    };
    for (const TPicture& p : kPictures) {
        if (const xml::XmlNodePtr e = firstChild(element, p.element)) {
            namedPicture(e, owner, p.resolved, face != nullptr ? face->*p.used : std::string(), 1,
                         p.content);
        }
    }
}

void TDocumentChecks::pictures() {
    const xml::XmlNodePtr root = context_.document->DocumentElement();
    const auto& faces = context_.guide.faces();
    const std::vector<xml::XmlNodePtr> forms = formElements(root);
    const std::string defaultButton = context_.appDir + "Guide\\Image\\button.png";
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const navigation::TFaceConfig* face = i < faces.size() ? faces[i].get() : nullptr;
        const std::string owner = "form " + trimmedAttribute(forms[i], "ID");
        faceElements(forms[i], owner, face != nullptr ? &face->Content : nullptr);
        for (const xml::XmlNodePtr& button : childrenOf(firstChild(forms[i], "Buttons"))) {
            if (button->NodeType() == xml::nt::kElement) {
                namedPicture(button, owner + " (button " + trimmedAttribute(button, "Action") + ")",
                             true, defaultButton, 3, true);
            }
        }
    }
    std::map<std::string, const navigation::TStepsCfg*> loaded;
    for (const auto& step : context_.guide.steps()) {
        loaded.emplace(step->ID, step.get());
    }
    for (const xml::XmlNodePtr& step : stepElements(root)) {
        const std::string id = trimmedAttribute(step, "ID");
        const auto found = loaded.find(id);
        faceElements(step, "step " + id, found != loaded.end() ? &found->second->Face : nullptr);
    }
    // The pictures no element names: the default ones below the program's folder.
    for (const auto& face : faces) {
        soundNinePatch({}, "the message box picture", face->Content.MessageBoxImage, 1, true);
        for (const auto& button : face->Buttons) {
            soundNinePatch({}, "the button picture",
                           button->ImageFile.empty() ? defaultButton : button->ImageFile, 3, true);
        }
    }
}

void TDocumentChecks::formIds() {
    const xml::XmlNodePtr root = context_.document->DocumentElement();
    std::vector<std::string> ids;
    std::set<std::string> known;
    for (const xml::XmlNodePtr& form : formElements(root)) {
        const std::string id = trimmedAttribute(form, "ID");
        if (known.insert(id).second) {
            ids.push_back(id);
        }
    }
    for (const xml::XmlNodePtr& step : stepElements(root)) {
        const std::string formId = trimmedAttribute(step, "FormID");
        if (known.count(formId) == 0) {
            const std::string named =
                formId.empty() ? " has no FormID ("
                               : " names the FormID \"" + formId + "\", which no form has (";
            findings_.problem(
                at(step), "step " + trimmedAttribute(step, "ID") + named + "the forms are: " +
                              (ids.empty() ? "none" : listed(ids)) + "); the guide does not load");
        }
    }
}

void TDocumentChecks::strayIn(const xml::XmlNodePtr& element, const std::string& consequence) {
    if (!element) {
        return;
    }
    for (const xml::XmlNodePtr& child : childrenOf(element)) {
        const char* kind = kindOf(child);
        if (kind == nullptr) {
            continue;
        }
        std::string text = std::string(kind) + " stands in <" + element->NodeName() +
                           ">, where only elements belong";
        if (child->NodeType() != xml::nt::kProcessingInstruction) {
            text += " (\"" + excerpt(child->Text()) + "\")";
        }
        findings_.problem(at(child), text + ": " + consequence);
    }
}

void TDocumentChecks::strayNodes() {
    const xml::XmlNodePtr root = context_.document->DocumentElement();
    strayIn(root, "the program ignores it");
    const xml::XmlNodePtr forms = firstChild(root, "Forms");
    strayIn(forms, "the program skips it");
    for (const xml::XmlNodePtr& form : formElements(root)) {
        strayIn(form, "the program ignores it");
        strayIn(firstChild(form, "Buttons"),
                "the program makes it a button without action, caption or picture");
        strayIn(firstChild(form, "MessageBox"), "the program ignores it");
    }
    strayIn(firstChild(root, "GuideSteps"), "the program ignores it");
    for (const xml::XmlNodePtr& step : stepElements(root)) {
        strayIn(step, "the program ignores it; a step's message belongs inside <Content>");
        strayIn(firstChild(step, "MessageBox"), "the program ignores it");
    }
}

void TDocumentChecks::fonts(std::ostream& out) {
    std::map<std::string, xml::TXmlPosition> named;
    std::vector<xml::XmlNodePtr> pending{context_.document->DocumentElement()};
    while (!pending.empty()) {
        const xml::XmlNodePtr e = pending.back();
        pending.pop_back();
        const std::string name = trimmedAttribute(e, "FontName");
        if (!name.empty()) {
            const xml::TXmlPosition where = at(e);
            auto [it, added] = named.emplace(name, where);
            if (!added && std::pair(where.line, where.column) <
                              std::pair(it->second.line, it->second.column)) {
                it->second = where;
            }
        }
        for (const xml::XmlNodePtr& child : childrenOf(e)) {
            if (child->NodeType() == xml::nt::kElement) {
                pending.push_back(child);
            }
        }
    }
    out << "fonts:\n";
    for (const auto& [name, where] : named) {
        if (context_.installedFonts.count(name) > 0) {
            out << "  " << name << "  [installed]\n";
        } else if (name == navigation::defaultFontName()) {
            out << "  " << name << "  [not installed on this system; it is the default font]\n";
        } else {
            out << "  " << name << "  [not installed]\n";
            findings_.problem(where, "the font \"" + name +
                                         "\" is not installed on this system; the program uses " +
                                         navigation::defaultFontName() + " instead");
        }
    }
}

void TDocumentChecks::findPaths(const std::vector<navigation::TControlNode>& forms) {
    for (const xml::XmlNodePtr& step : stepElements(context_.document->DocumentElement())) {
        const std::string path = trimmedAttribute(step, "FindPath");
        const std::vector<std::string> items = navigation::splitFindPath(path);
        if (items.empty()) {
            continue;
        }
        const std::string start =
            "the FindPath \"" + path + "\" of step " + trimmedAttribute(step, "ID") + " names ";
        const auto form =
            std::find_if(forms.begin(), forms.end(),
                         [&](const navigation::TControlNode& f) { return f.Name == items[0]; });
        const auto nearest = [&](const std::string& name) {
            const std::vector<std::string> near = navigation::nearestNames(forms, name);
            return near.empty() ? std::string() : " (nearest names: " + listed(near) + ")";
        };
        if (form == forms.end()) {
            findings_.problem(at(step), start + "no form of the host: no form is named \"" +
                                            items[0] + "\"" + nearest(items[0]) +
                                            "; the program shows the step without a target");
            continue;
        }
        if (items.size() < 2 || navigation::findControl(*form, items.back()) != nullptr) {
            continue;
        }
        const navigation::TControlNode* instead = navigation::findPathInTree(forms, items);
        findings_.problem(
            at(step),
            start + "no control of form " + items[0] + ": none is named \"" + items.back() + "\"" +
                nearest(items.back()) +
                (instead != nullptr ? "; the program points at " + instead->Name + " instead"
                                    : "; the program shows the step without a target"));
    }
}

}  // namespace guide::check
