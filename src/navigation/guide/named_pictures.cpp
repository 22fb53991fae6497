#include "navigation/guide/named_pictures.h"

#include <map>

#include "navigation/guide/guide_file_names.h"

namespace guide::navigation {

std::vector<xml::XmlNodePtr> childrenOf(const xml::XmlNodePtr& element) {
    std::vector<xml::XmlNodePtr> list;
    const xml::XmlNodeListPtr nodes = element ? element->ChildNodes() : nullptr;
    for (std::int32_t i = 0; nodes && i < nodes->Count(); ++i) {
        list.push_back(nodes->Item(i));
    }
    return list;
}

std::string trimmedAttribute(const xml::XmlNodePtr& element, std::string_view name) {
    std::string text;
    readStringAttr(attributeText(element, name), text);
    return text;
}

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

std::string TNamedPicture::notFound(std::string (*systemName)(const std::string&),
                                    const std::string& directory, const std::string& appDir) const {
    std::string text = "the picture of <" + Element->NodeName() + "> of " + Owner + ", \"" +
                       Written + "\", is not found";
    text += LookedUp ? " (looked up in " + systemName(directory) + ", as written, and in " +
                           systemName(appDir) + ")"
                     : " as written (this name is not looked up in the guide's folder)";
    text += !LookedUp             ? "; the program draws no picture there"
            : UsedInstead.empty() ? "; the program keeps the picture it had before"
                                  : "; the program uses " + systemName(UsedInstead) + " instead";
    return text;
}

namespace {

class TPictureList {
  public:
    TPictureList(const platform::IFiles& files, const std::string& directory,
                 const std::string& appDir)
        : files_(files), directory_(directory), appDir_(appDir) {}

    void add(const xml::XmlNodePtr& element, const std::string& owner, bool lookedUp,
             const std::string& usedInstead, int blocks, bool content) {
        TNamedPicture picture{element, owner,    trimmedAttribute(element, "Image"),
                              "",      lookedUp, usedInstead,
                              blocks,  content};
        if (picture.Written.empty()) {
            return;
        }
        // A name no file can have stands for "not found".
        const std::string notFound(1, '\0');
        const std::string file =
            lookedUp ? resolveGuideFile(files_, directory_, picture.Written, appDir_, notFound)
                     : picture.Written;
        if (file != notFound && files_.fileExists(file)) {
            picture.Found = file;
        }
        list.push_back(std::move(picture));
    }

    void faceElements(const xml::XmlNodePtr& element, const std::string& owner,
                      const TContentCfg* face) {
        struct TKind {
            const char* element;
            bool lookedUp;
            std::string TContentCfg::*used;
            bool content;
        };
        static const TKind kKinds[] = {
            {"MaskLayer", true, &TContentCfg::MaskImage, false},
            {"Pointer", true, &TContentCfg::PointerImage, false},
            {"MessageBox", true, &TContentCfg::MessageBoxImage, true},
            {"HighLight", false, &TContentCfg::HighLightImage, false},
        };
        for (const TKind& kind : kKinds) {
            if (const xml::XmlNodePtr e = firstChild(element, kind.element)) {
                add(e, owner, kind.lookedUp, face != nullptr ? face->*kind.used : std::string(), 1,
                    kind.content);
            }
        }
    }

    std::vector<TNamedPicture> list;

  private:
    const platform::IFiles& files_;
    const std::string& directory_;
    const std::string& appDir_;
};

}  // namespace

std::vector<TNamedPicture> namedPictures(const xml::XmlNodePtr& root, const TGuide& guide,
                                         const platform::IFiles& files,
                                         const std::string& directory) {
    TPictureList pictures(files, directory, guide.appDir());
    const auto& faces = guide.faces();
    const std::vector<xml::XmlNodePtr> forms = formElements(root);
    const std::string defaultButton = guide.appDir() + "Guide\\Image\\button.png";
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const TFaceConfig* face = i < faces.size() ? faces[i].get() : nullptr;
        const std::string owner = "form " + trimmedAttribute(forms[i], "ID");
        pictures.faceElements(forms[i], owner, face != nullptr ? &face->Content : nullptr);
        for (const xml::XmlNodePtr& button : childrenOf(firstChild(forms[i], "Buttons"))) {
            if (button->NodeType() == xml::nt::kElement) {
                pictures.add(button, owner + " (button " + trimmedAttribute(button, "Action") + ")",
                             true, defaultButton, 3, true);
            }
        }
    }
    std::map<std::string, const TStepsCfg*> loaded;
    for (const auto& step : guide.steps()) {
        loaded.emplace(step->ID, step.get());
    }
    for (const xml::XmlNodePtr& step : stepElements(root)) {
        const std::string id = trimmedAttribute(step, "ID");
        const auto found = loaded.find(id);
        pictures.faceElements(step, "step " + id,
                              found != loaded.end() ? &found->second->Face : nullptr);
    }
    return std::move(pictures.list);
}

}  // namespace guide::navigation
