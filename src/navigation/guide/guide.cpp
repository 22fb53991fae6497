// Loading a guide file: its ID, its faces with their buttons, then its steps. A failed load
// leaves no half-loaded guide behind.
#include "navigation/guide/guide.h"

#include <stdexcept>

#include "navigation/guide/guide_file_names.h"

namespace guide::navigation {

TGuide::TGuide(platform::IFiles& files, platform::IProfileFiles& profiles,
               const platform::IFontFamilies& fonts, std::string appDir, TReporter& reporter)
    : Files(files),
      Profiles(profiles),
      Fonts(fonts),
      Reporter(reporter),
      AppDir(std::move(appDir)) {}

TGuideElementReader TGuide::elementReader() const {
    return TGuideElementReader(Files, AppDir, Fonts.families());
}

void TGuide::setDefaultFace(TContentCfg& face) const {
    face = TContentCfg{};
    face.MaskImage = AppDir + "Guide\\Image\\maskBackground.png";
    face.HighLightImage = AppDir + "Guide\\Image\\HighLight.png";
    face.PointerImage = AppDir + "Guide\\Image\\Pointer.png";
    face.MessageBoxImage = AppDir + "Guide\\Image\\MessageBox.png";
    face.MaskParams.AlphaBlend = 100;
    face.HighLightParams.KeyColor = 0xFFFFFF;
    face.HighLightParams.VerAlign = VAMid;
    face.HighLightParams.HorAlign = HAMid;
    const TNavFont font{defaultFontName(), 12, 0xFF000000u};
    face.TitleParams.Font = font;
    face.MessageParams.Font = font;
    face.HighLightParams.Font = font;
    face.ProgressParams.Font = font;
}

void TGuide::clearFaces() {
    FaceIndex.clear();
    while (!Faces.empty()) {
        Faces.pop_back();
    }
}

const TFaceConfig* TGuide::findFace(const std::string& id) const {
    const auto found = FaceIndex.find(id);
    return found != FaceIndex.end() ? found->second : nullptr;
}

void TGuide::readFaceElements(const xml::XmlNodePtr& element, const std::string& dir,
                              TContentCfg& face) const {
    elementReader().readFaceElements(element, dir, face);
}

bool TGuide::parseConfig(const std::string& dir, const std::string& file) {
    ConfigDir = dir;
    const std::string directory = trimBlanks(dir).empty() ? AppDir : dir;
    if (!Files.directoryExists(directory)) {
        Reporter.reportError(internalText("传入的路径不正确：") + directory);
        return false;
    }
    xml::XmlNodePtr root;
    bool loaded = false;
    bool raised = false;
    std::string failure;
    std::string place;
    try {
        loaded = loadGuideFile(directory, file, root);
    } catch (const xml::EXmlError& error) {
        raised = true;
        failure = error.what();
        if (error.HasPosition()) {
            place = ConfigFile + ":" + std::to_string(error.Line()) + ":" +
                    std::to_string(error.Column());
        }
    } catch (const std::exception& error) {
        raised = true;
        failure = error.what();
    }
    if (!loaded) {
        clearSteps();
        clearFaces();
        Outcomes.clear();
        noteNotLoaded(firstChild(root, "GuideSteps"), 0);
    }
    if (raised) {
        Reporter.reportErrorAt(place, internalText("解析文件错误:") + failure);
    }
    return loaded;
}

bool TGuide::loadGuideFile(const std::string& directory, const std::string& file,
                           xml::XmlNodePtr& root) {
    clearFaces();
    clearSteps();
    Outcomes.clear();
    TContentCfg defaults;
    setDefaultFace(defaults);
    GuideID.clear();
    Keyboard = false;
    Reporter.reportError("");

    std::string name(trimBlanks(file));
    if (!Files.isAbsolutePath(name)) {
        name = directory + name;
    }
    HistoryFile.clear();
    if (!Files.fileExists(name)) {
        Reporter.reportError(internalText("文件") + name + internalText(" 不存在！"));
        return false;
    }
    ConfigFile = name;
    HistoryFile = historyFileFor(name);

    const xml::XmlDocumentPtr doc = xml::XmlDocumentFromText(readGuideText(name));
    root = doc->DocumentElement();
    if (!root) {
        Reporter.log(internalText("未找到ＸＭＬ根结点！"));
        return false;
    }
    const TGuideElementReader reader = elementReader();
    if (!reader.string(root, "ID", GuideID)) {
        Reporter.reportError(internalText("Guide中ID未定义"));
        return false;
    }
    std::string keyboard;
    Keyboard = reader.string(root, "Keyboard", keyboard) &&
               (keyboard == "1" || text::equalsIgnoreCase(keyboard, "true"));
    const xml::XmlNodePtr forms = firstChild(root, "Forms");
    if (!forms) {
        Reporter.reportError(internalText("Guide中未找到Forms定义"));
        return false;
    }
    readForms(reader, forms, directory, defaults);
    std::int32_t count = 0;
    return loadStepsText(readGuideText(name), count, true);
}

void TGuide::readForms(const TGuideElementReader& reader, const xml::XmlNodePtr& forms,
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
                face->Content = base->Content;
            } else {
                Reporter.reportError(internalText("Guide中未找到Inherited定义的被继承窗口！"));
            }
        }
        TFaceConfig& added = *Faces.emplace_back(std::move(face));
        reader.string(form, "ID", added.ID);
        FaceIndex.emplace(added.ID, &added);
        reader.readFaceElements(form, directory, added.Content);
        reader.readButtons(form, directory, added.Buttons, added.ButtonFont);
    }
}

std::string TGuide::readGuideText(const std::string& file) const {
    auto text = Files.readFile(file);
    if (!text) {
        throw std::runtime_error("Cannot open file " + file);
    }
    return std::move(*text);
}

}  // namespace guide::navigation
