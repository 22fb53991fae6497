// The records of a guide's looks: fonts, element parameters, faces and buttons. Plain values owned
// by their container; the engine copies what a guide file or a host gives into them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "navigation/nav_events.h"
#include "platform/rect.h"

namespace guide::image {
class TGdipImage;
}

namespace guide::navigation {

enum TVerAlign : std::uint8_t { VATop = 0, VAMid = 1, VABottom = 2 };
enum THorAlign : std::uint8_t { HALeft = 0, HAMid = 1, HARight = 2 };
// What a button's X and Y are relative to: the guided area, the message box, the text area.
enum TButtonContainer : std::uint8_t { RCForm = 0, RCMsgBox = 1, RCMsgArea = 2 };
enum TExecuteTime : std::uint8_t { ENone = 0, EBeforeShow = 1, EWhenNext = 2 };
enum TExecuteType : std::uint8_t { ETNone = 0, ETClick = 1, ETMenuSelect = 2, ETDoExecuteFunc = 3 };

struct TNavFont {
    std::string Name;
    std::int32_t Size = 0;
    std::uint32_t Color = 0;  // ARGB; colours read from XML are opaque
    // The display's pixels per inch the points are measured at: a guide's fonts are at 96, the
    // overlay's view of them at the scale it draws (display_scale.h).
    std::int32_t Dpi = 96;
    friend bool operator==(const TNavFont&, const TNavFont&) = default;
};

// Placement and look of one element of the overlay.
struct TParamsCfg {
    TVerAlign VerAlign = VATop;
    THorAlign HorAlign = HALeft;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t KeyColor = 0;  // 0x00BBGGRR: the highlight's see-through colour
    std::uint8_t AlphaBlend = 0;
    platform::Rect Margins;
    platform::Rect ExtendRect;
    TNavFont Font;
    bool Visible = false;
    friend bool operator==(const TParamsCfg&, const TParamsCfg&) = default;
};

// One complete face: four pictures and six parameter blocks, and the progress text a face may
// place in the message box.
struct TContentCfg {
    std::string MaskImage;
    TParamsCfg MaskParams;
    std::string HighLightImage;
    TParamsCfg HighLightParams;
    std::string PointerImage;
    TParamsCfg PointerParams;
    std::string MessageBoxImage;
    TParamsCfg TitleParams;
    TParamsCfg MessageParams;
    TParamsCfg ScrollBarParams;
    // "MessageBox" / "Progress": placed and written as the title is; no text without a format.
    TParamsCfg ProgressParams;
    std::string ProgressFormat;  // "{step} / {steps}"
    friend bool operator==(const TContentCfg&, const TContentCfg&) = default;
};

// One button: the configured fields, then those used only at run time.
struct TButtonState {
    std::string Action;
    std::string Caption;
    std::string ImageFile;  // three state images stacked vertically
    TButtonContainer Container = RCForm;
    TParamsCfg Params;
    bool Enabled = false;
    bool Visible = false;

    std::uint8_t State = 0;       // 0 normal, 1 under the mouse, 2 pressed
    std::int32_t BlockWidth = 0;  // of one state image, at 96 DPI
    std::int32_t BlockHeight = 0;
    std::int32_t ImageDensity = 1;  // pixels of the picture to one at 96 DPI (2: high density)
    std::int32_t Left = 0;          // placed rectangle, relative to FrameRect's origin
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::shared_ptr<image::TGdipImage> Image;  // owned by a runtime button; none in templates
    bool System = false;                       // one of the three scroll-bar parts
    std::int32_t Angle = 0;
    TButtonShowEvent OnShow;
    TButtonClickEvent OnClick;
    // Drawn by the last redraw: a button that is not on screen takes no hover and no click.
    bool Drawn = false;
};

// Readable forms, for logs and the messages of failed assertions.
std::ostream& operator<<(std::ostream& out, const TNavFont& v);
std::ostream& operator<<(std::ostream& out, const TParamsCfg& v);
std::ostream& operator<<(std::ostream& out, const TContentCfg& v);

struct TFaceConfig {
    std::string ID;
    TContentCfg Content;
    std::vector<std::unique_ptr<TButtonState>> Buttons;
    TNavFont ButtonFont;  // the font of "Buttons", which each button starts from
};

}  // namespace guide::navigation
