#include "navigation/guide/guide_elements.h"

#include "navigation/guide/guide_file_names.h"
#include "platform/codepage.h"

namespace guide::navigation {

std::string internalText(std::string_view utf8) {
    return platform::codepage::toInternal(utf8);
}

const std::string& defaultFontName() {
    static const std::string name = internalText("宋体");
    return name;
}

TNavFont defaultButtonFont() {
    return TNavFont{defaultFontName(), 12, 0xFF000000u};
}

xml::XmlNodePtr firstChild(const xml::XmlNodePtr& element, std::string_view name) {
    if (!element) {
        return nullptr;
    }
    const xml::XmlNodeListPtr children = element->ChildNodes();
    return children ? children->NamedItem(name, 0) : nullptr;
}

std::string attributeText(const xml::XmlNodePtr& element, std::string_view name) {
    return element ? element->AttrValue(name).ToText() : std::string();
}

bool isComment(const xml::XmlNodePtr& node) {
    return node && node->NodeType() == xml::nt::kComment;
}

TGuideElementReader::TGuideElementReader(const platform::IFiles& files, std::string appDir,
                                         const std::vector<std::string>& fontFamilies)
    : Files(files), AppDir(std::move(appDir)), Fonts(fontFamilies.begin(), fontFamilies.end()) {}

bool TGuideElementReader::string(const xml::XmlNodePtr& e, std::string_view name,
                                 std::string& target) const {
    return readStringAttr(attributeText(e, name), target);
}

bool TGuideElementReader::file(const xml::XmlNodePtr& e, std::string_view name,
                               const std::string& directory, std::string& target) const {
    std::string written;
    if (!string(e, name, written)) {
        return false;
    }
    target = resolveGuideFile(Files, directory, written, AppDir, target);
    return true;
}

bool TGuideElementReader::integer(const xml::XmlNodePtr& e, std::string_view name,
                                  std::int32_t& target) const {
    return readIntegerAttr(attributeText(e, name), target);
}

bool TGuideElementReader::byte(const xml::XmlNodePtr& e, std::string_view name,
                               std::uint8_t& target) const {
    return readByteAttr(attributeText(e, name), target);
}

bool TGuideElementReader::colour(const xml::XmlNodePtr& e, std::string_view name,
                                 std::uint32_t& target) const {
    return readColourAttr(attributeText(e, name), target);
}

bool TGuideElementReader::fourIntegers(const xml::XmlNodePtr& e, std::string_view name,
                                       platform::Rect& target) const {
    return readFourIntegersAttr(attributeText(e, name), target);
}

bool TGuideElementReader::fourIntegers(const xml::XmlNodePtr& e, std::string_view name,
                                       platform::Box& target) const {
    return readFourIntegersAttr(attributeText(e, name), target);
}

bool TGuideElementReader::visibility(const xml::XmlNodePtr& e, std::string_view name,
                                     bool& target) const {
    return readVisibilityAttr(attributeText(e, name), target);
}

void TGuideElementReader::checkFont(std::string& name) const {
    if (Fonts.count(name) == 0) {
        name = defaultFontName();
    }
}

void TGuideElementReader::font(const xml::XmlNodePtr& e, TNavFont& target) const {
    string(e, "FontName", target.Name);
    checkFont(target.Name);
    colour(e, "FontColor", target.Color);
    integer(e, "FontSize", target.Size);
}

void TGuideElementReader::readTextParams(const xml::XmlNodePtr& e, TParamsCfg& params) const {
    fourIntegers(e, "ExtendRect", params.ExtendRect);
    string(e, "FontName", params.Font.Name);
    checkFont(params.Font.Name);
    integer(e, "FontSize", params.Font.Size);
    colour(e, "FontColor", params.Font.Color);
    enumeration(e, "VerAlign", params.VerAlign, kVerAlignNames);
    enumeration(e, "HorAlign", params.HorAlign, kHorAlignNames);
}

void TGuideElementReader::readFaceElements(const xml::XmlNodePtr& element,
                                           const std::string& directory, TContentCfg& face) const {
    if (const auto mask = firstChild(element, "MaskLayer")) {
        // The opacity belongs to the picture: without a picture of its own it is not taken.
        if (file(mask, "Image", directory, face.MaskImage)) {
            byte(mask, "AlphaBlend", face.MaskParams.AlphaBlend);
        }
    }
    if (const auto pointer = firstChild(element, "Pointer")) {
        file(pointer, "Image", directory, face.PointerImage);
        fourIntegers(pointer, "ExtendRect", face.PointerParams.ExtendRect);
        fourIntegers(pointer, "Margins", face.PointerParams.Margins);
    }
    if (const auto box = firstChild(element, "MessageBox")) {
        file(box, "Image", directory, face.MessageBoxImage);
        integer(box, "Width", face.MessageParams.Width);
        integer(box, "Height", face.MessageParams.Height);
        fourIntegers(box, "Margins", face.MessageParams.Margins);
        if (const auto title = firstChild(box, "Title")) {
            readTextParams(title, face.TitleParams);
        }
        if (const auto message = firstChild(box, "Message")) {
            readTextParams(message, face.MessageParams);
        }
        if (const auto bar = firstChild(box, "ScrollBar")) {
            fourIntegers(bar, "ExtendRect", face.ScrollBarParams.ExtendRect);
            fourIntegers(bar, "Margins", face.ScrollBarParams.Margins);
        }
        if (const auto progress = firstChild(box, "Progress")) {
            readTextParams(progress, face.ProgressParams);
            string(progress, "Format", face.ProgressFormat);
        }
    }
    if (const auto light = firstChild(element, "HighLight")) {
        TParamsCfg& p = face.HighLightParams;
        string(light, "Image", face.HighLightImage);
        byte(light, "AlphaBlend", p.AlphaBlend);
        string(light, "FontName", p.Font.Name);
        checkFont(p.Font.Name);
        integer(light, "FontSize", p.Font.Size);
        colour(light, "FontColor", p.Font.Color);
        fourIntegers(light, "ExtendRect", p.ExtendRect);
        fourIntegers(light, "Margins", p.Margins);
        visibility(light, "Visible", p.Visible);
    }
}

void TGuideElementReader::readButtons(const xml::XmlNodePtr& form, const std::string& directory,
                                      std::vector<std::unique_ptr<TButtonState>>& buttons,
                                      TNavFont& buttonFont) const {
    buttonFont = defaultButtonFont();
    const auto list = firstChild(form, "Buttons");
    if (!list) {
        return;
    }
    font(list, buttonFont);
    const xml::XmlNodeListPtr children = list->ChildNodes();
    for (std::int32_t i = 0; children && i < children->Count(); ++i) {
        const xml::XmlNodePtr e = children->Item(i);
        // Text, CDATA, comments and processing instructions between the buttons are none.
        if (e->NodeType() != xml::nt::kElement) {
            continue;
        }
        auto& button = *buttons.emplace_back(std::make_unique<TButtonState>());
        string(e, "Action", button.Action);
        string(e, "Caption", button.Caption);
        file(e, "Image", directory, button.ImageFile);
        enumeration(e, "Container", button.Container, kButtonContainerNames);
        enumeration(e, "VerAlign", button.Params.VerAlign, kVerAlignNames);
        enumeration(e, "HorAlign", button.Params.HorAlign, kHorAlignNames);
        integer(e, "x", button.Params.X);
        integer(e, "y", button.Params.Y);
        integer(e, "Width", button.Params.Width);
        integer(e, "Height", button.Params.Height);
        button.Params.Font = buttonFont;
        font(e, button.Params.Font);
        button.Enabled = true;
        button.Visible = true;
    }
}

}  // namespace guide::navigation
