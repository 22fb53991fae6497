// Reading the elements of a guide file into the face and button records: the attribute readers
// bound to an element, the font check, and the face elements a form or a step may carry.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/guide/config_records.h"
#include "navigation/guide/guide_attributes.h"
#include "platform/files.h"
#include "xml/xml.h"

namespace guide::navigation {

// A text of the system's own, written in the sources as UTF-8, in the internal code page.
std::string internalText(std::string_view utf8);

// The default font of faces and buttons, in the internal code page.
const std::string& defaultFontName();
// The font a face's buttons start from without a font of their "Buttons": the default font,
// 12 points, opaque black.
TNavFont defaultButtonFont();

// The first child of that name (case-sensitive), or null.
xml::XmlNodePtr firstChild(const xml::XmlNodePtr& element, std::string_view name);
// The attribute's text as written; empty when the element has none.
std::string attributeText(const xml::XmlNodePtr& element, std::string_view name);
bool isComment(const xml::XmlNodePtr& node);

class TGuideElementReader {
  public:
    // The installed font families are those the font check accepts.
    TGuideElementReader(const platform::IFiles& files, std::string appDir,
                        const std::vector<std::string>& fontFamilies);

    bool string(const xml::XmlNodePtr& e, std::string_view name, std::string& target) const;
    bool file(const xml::XmlNodePtr& e, std::string_view name, const std::string& directory,
              std::string& target) const;
    bool integer(const xml::XmlNodePtr& e, std::string_view name, std::int32_t& target) const;
    bool byte(const xml::XmlNodePtr& e, std::string_view name, std::uint8_t& target) const;
    bool colour(const xml::XmlNodePtr& e, std::string_view name, std::uint32_t& target) const;
    bool fourIntegers(const xml::XmlNodePtr& e, std::string_view name,
                      platform::Rect& target) const;
    bool fourIntegers(const xml::XmlNodePtr& e, std::string_view name, platform::Box& target) const;
    bool visibility(const xml::XmlNodePtr& e, std::string_view name, bool& target) const;
    template <typename E, std::size_t N>
    bool enumeration(const xml::XmlNodePtr& e, std::string_view name, E& target,
                     const std::array<std::string_view, N>& names) const {
        return readEnumAttr(attributeText(e, name), target, names);
    }

    // A font name that is not installed becomes the default font.
    void checkFont(std::string& name) const;
    // "FontName" (then the font check), "FontColor" and "FontSize" of the element.
    void font(const xml::XmlNodePtr& e, TNavFont& target) const;

    // The "MaskLayer", "Pointer", "MessageBox" and "HighLight" children of the element.
    void readFaceElements(const xml::XmlNodePtr& element, const std::string& directory,
                          TContentCfg& face) const;
    // The "Buttons" of a form: its font (defaultButtonFont without one), then each button in
    // order.
    void readButtons(const xml::XmlNodePtr& form, const std::string& directory,
                     std::vector<std::unique_ptr<TButtonState>>& buttons,
                     TNavFont& buttonFont) const;

  private:
    void readTextParams(const xml::XmlNodePtr& e, TParamsCfg& params) const;

    const platform::IFiles& Files;
    std::string AppDir;
    std::set<std::string> Fonts;
};

}  // namespace guide::navigation
