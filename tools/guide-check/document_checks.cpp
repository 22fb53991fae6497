#include "document_checks.h"

#include <map>
#include <ostream>

#include "image/gdipimage.h"
#include "image/ninepatch_check.h"
#include "navigation/guide/find_path_items.h"
#include "navigation/guide/guide_file_names.h"
#include "navigation/guide/named_pictures.h"

namespace guide::check {
namespace {

using navigation::attributeText;
using navigation::childrenOf;
using navigation::firstChild;
using navigation::formElements;
using navigation::isComment;
using navigation::stepElements;
using navigation::trimmedAttribute;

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
    const auto faults = image::ninePatchFaults(*picture.OriginImage(), {blocks, content});
    for (const std::string& fault : faults) {
        findings_.problem(
            where, what + " " + context_.systemName(file) + " is no sound nine-patch: " + fault);
    }
    if (faults.empty()) {
        soundHighDensity(where, what, picture, file, blocks, content);
    }
}

void TDocumentChecks::soundHighDensity(const xml::TXmlPosition& where, const std::string& what,
                                       image::TGdipImage& usual, const std::string& file,
                                       int blocks, bool content) {
    const std::string dense = navigation::highDensityName(file);
    if (!context_.files.fileExists(dense)) {
        return;
    }
    const std::string named = what + " " + context_.systemName(file) + " has beside it " +
                              context_.systemName(dense) + ", which";
    image::TGdipImage picture(nullptr, &context_.files);
    if (!picture.LoadFromFile(dense) || picture.OriginImage() == nullptr) {
        findings_.problem(where, named + " cannot be read as a picture: from 200 % on the " +
                                     "program scales the usual one instead");
        return;
    }
    for (const std::string& fault :
         image::ninePatchFaults(*picture.OriginImage(), {blocks, content})) {
        findings_.problem(where, named + " is no sound nine-patch: " + fault);
    }
    // Analysed, so that both tell whether they are nine-patches.
    usual.Image();
    picture.Image();
    if (picture.NinePatchDraw() != usual.NinePatchDraw()) {
        findings_.problem(where,
                          named + (usual.NinePatchDraw() ? " is no nine-patch, as it is"
                                                         : " is a nine-patch, which it is not"));
        return;
    }
    // What the program draws of a file is its size less three pixels each way (the border, and
    // the last column and row): twice what it draws of the usual picture.
    const std::int32_t width = 2 * usual.OriginImage()->width() - 3;
    const std::int32_t height = 2 * usual.OriginImage()->height() - 3;
    if (picture.OriginImage()->width() != width || picture.OriginImage()->height() != height) {
        findings_.problem(where,
                          named + " is " + std::to_string(picture.OriginImage()->width()) + " x " +
                              std::to_string(picture.OriginImage()->height()) +
                              " pixels, where twice what is drawn of the usual one asks for " +
                              std::to_string(width) + " x " + std::to_string(height));
    }
}

void TDocumentChecks::pictures() {
    const xml::XmlNodePtr root = context_.document->DocumentElement();
    for (const navigation::TNamedPicture& picture :
         navigation::namedPictures(root, context_.guide, context_.files, context_.directory)) {
        if (picture.Found.empty()) {
            findings_.problem(
                at(picture.Element),
                picture.notFound(context_.systemName, context_.directory, context_.appDir));
        } else {
            soundNinePatch(
                at(picture.Element),
                "the picture of <" + picture.Element->NodeName() + "> of " + picture.Owner,
                picture.Found, picture.Blocks, picture.Content);
        }
    }
    // The pictures no element names: the default ones below the program's folder.
    const std::string defaultButton = context_.appDir + "Guide\\Image\\button.png";
    for (const auto& face : context_.guide.faces()) {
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
                "the program ignores it; a button is a <Button> element");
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
