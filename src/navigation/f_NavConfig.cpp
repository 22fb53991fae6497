// Loading a guide file: its ID, its faces with their buttons, then its steps. A failed load
// leaves no half-loaded guide behind.
#include <stdexcept>

#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide_elements.h"
#include "navigation/guide_file_names.h"

namespace guide::navigation {

// Reads a guide file into GuideID, Faces and the steps. parseConfig is the way in: it settles the
// directory, lets loadGuideFile do the reading, and clears steps and faces when that fails or
// throws. loadGuideFile drops the former guide before it opens the file and stops at the first
// part it cannot find. readForms builds the faces in file order, looking up inherited ones through
// findFace.
TGuideElementReader TFunNavigation::elementReader() const {
    return TGuideElementReader(Platform.files(), AppDir, Platform.fontFamilies().families());
}

void TFunNavigation::clearFaces() {
    while (!Faces.empty()) {
        Faces.pop_back();
    }
}

// The first match wins, so of two faces with the same ID the later one is not found; null when no
// face has it.
TFaceConfig* TFunNavigation::findFace(const std::string& id) const {
    for (const auto& face : Faces) {
        if (face->ID == id) {
            return face.get();
        }
    }
    return nullptr;
}

void TFunNavigation::readFaceElements(const xml::XmlNodePtr& element, const std::string& dir,
                                      TContentCfg& face) const {
    elementReader().readFaceElements(element, dir, face);
}

bool TFunNavigation::parseConfig(const std::string& dir, const std::string& file) {
    ConfigDir = dir;
    // ConfigDir keeps the argument as given, even when blank; only this load falls back to AppDir.
    const std::string directory = trimBlanks(dir).empty() ? AppDir : dir;
    // This check comes before anything is cleared, so a wrong path leaves the loaded faces and
    // steps in place.
    if (!Platform.files().directoryExists(directory)) {
        reportError(internalText("传入的路径不正确：") + directory);
        return false;
    }
    bool loaded = false;
    try {
        loaded = loadGuideFile(directory, file);
    } catch (const std::exception& error) {
        clearSteps();
        clearFaces();
        reportError(internalText("解析文件错误:") + error.what());
        return false;
    }
    if (!loaded) {
        clearSteps();
        clearFaces();
    }
    return loaded;
}

bool TFunNavigation::loadGuideFile(const std::string& directory, const std::string& file) {
    clearFaces();
    clearSteps();
    TContentCfg defaults;
    setDefaultFace(defaults);
    GuideID.clear();
    reportError("");

    std::string name(trimBlanks(file));
    if (!isQualifiedName(name)) {
        // Joined without a separator, so the directory has to end with one: "D:\guide\" and
        // "a.xml" give "D:\guide\a.xml".
        name = directory + name;
    }
    // Cleared before the check, so a missing file leaves no history path, while ConfigFile keeps
    // its former value.
    HistoryFile.clear();
    if (!Platform.files().fileExists(name)) {
        reportError(internalText("文件") + name + internalText(" 不存在！"));
        return false;
    }
    ConfigFile = name;
    HistoryFile = historyFileFor(name);

    const xml::XmlDocumentPtr doc = xml::XmlDocumentFromText(readGuideText(name));
    const xml::XmlNodePtr root = doc->DocumentElement();
    if (!root) {
        log(internalText("未找到ＸＭＬ根结点！"));
        return false;
    }
    const TGuideElementReader reader = elementReader();
    if (!reader.string(root, "ID", GuideID)) {
        reportError(internalText("Guide中ID未定义"));
        return false;
    }
    const xml::XmlNodePtr forms = firstChild(root, "Forms");
    if (!forms) {
        reportError(internalText("Guide中未找到Forms定义"));
        return false;
    }
    readForms(reader, forms, directory, defaults);
    std::int32_t count = 0;
    return loadSteps(directory, name, count);
}

void TFunNavigation::readForms(const TGuideElementReader& reader, const xml::XmlNodePtr& forms,
                               const std::string& directory, const TContentCfg& defaults) {
    const xml::XmlNodeListPtr children = forms->ChildNodes();
    for (std::int32_t i = 0; children && i < children->Count(); ++i) {
        const xml::XmlNodePtr form = children->Item(i);
        if (isComment(form) || attributeText(form, "ID").empty()) {
            continue;
        }
        auto face = std::make_unique<TFaceConfig>();
        face->Content = defaults;
        std::string parent;
        if (reader.string(form, "Inherited", parent)) {
            // Only forms defined earlier in the file can be inherited from.
            if (const TFaceConfig* base = findFace(parent)) {
                // The base's content is already complete here; its buttons are not copied, and the
                // form's own elements are read over the copy below.
                face->Content = base->Content;
            } else {
                // This does not end the load: the face goes on with the defaults.
                reportError(internalText("Guide中未找到Inherited定义的被继承窗口！"));
            }
        }
        // Stored only after the search for the parent, so a form cannot inherit from itself.
        TFaceConfig& added = *Faces.emplace_back(std::move(face));
        reader.string(form, "ID", added.ID);
        reader.readFaceElements(form, directory, added.Content);
        reader.readButtons(form, directory, added.Buttons);
    }
}

std::string TFunNavigation::readGuideText(const std::string& file) const {
    auto text = Platform.files().readFile(file);
    if (!text) {
        throw std::runtime_error("Cannot open file " + file);
    }
    return std::move(*text);
}

}  // namespace guide::navigation
