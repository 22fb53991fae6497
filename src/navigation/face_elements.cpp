// The host's look of the guide: the element setters only store into the current face (the next
// applyFace loads a picture they name, the next redraw uses their parameters), and a host's
// button record becomes a runtime button of the overlay.
#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide/guide_attributes.h"
#include "navigation/guide/guide_elements.h"

namespace guide::navigation {

namespace {

// A host's font object as the records keep it: its colour, a Windows colour (0x00BBGGRR), becomes
// opaque ARGB for drawing, as colours read from guide files do.
TNavFont navFontOf(const platform::HostFont& font) {
    return TNavFont{font.name, font.size, opaqueArgbFromBgr(font.color)};
}

void copyElementParams(const TElementParams& source, TParamsCfg& target) {
    target.VerAlign = source.VerAlign;
    target.HorAlign = source.HorAlign;
    target.X = source.X;
    target.Y = source.Y;
    if (source.Width > 0) {
        target.Width = source.Width;
    }
    if (source.Height > 0) {
        target.Height = source.Height;
    }
    target.KeyColor = source.KeyColor;
    target.AlphaBlend = source.AlphaBlend;
    target.Margins = source.Margins;
    target.ExtendRect = source.ExtendRect;
    // Without a font object the element keeps the font it has.
    if (source.Font) {
        target.Font = navFontOf(*source.Font);
    }
}

// The names the overlay's pictures are reported by.
const char* pictureLabel(TFaceElement element) {
    switch (element) {
        case TFaceElement::Mask:
            return "BackGroundImg";
        case TFaceElement::Pointer:
            return "Pointer";
        case TFaceElement::MessageBox:
            return "MsgBox";
        case TFaceElement::HighLight:
            return "HightLigtBox";
        case TFaceElement::Title:
            break;
    }
    return "";
}

}  // namespace

// An empty file name keeps the element's picture; a named file that does not exist keeps it
// too, and says so. The parameters are taken either way.
bool TFunNavigation::setFaceElement(TFaceElement element, const std::string& file,
                                    const TElementParams& params) {
    const bool named = element != TFaceElement::Title && !file.empty();
    const bool exists = named && Platform.files().fileExists(file);
    TParamsCfg changed = Shown.faceElement(element);
    copyElementParams(params, changed);
    Shown.setFaceElement(element, exists ? file : std::string(), changed);
    if (named && !exists) {
        Reporter.reportError(internalText("向导:") + pictureLabel(element) + internalText("图片") +
                             file + internalText("不存在"));
        return false;
    }
    return true;
}

bool TFunNavigation::setMaskLayer(const std::string& file, const TElementParams& params) {
    return setFaceElement(TFaceElement::Mask, file, params);
}

bool TFunNavigation::setPointer(const std::string& file, const TElementParams& params) {
    return setFaceElement(TFaceElement::Pointer, file, params);
}

bool TFunNavigation::setMessageBox(const std::string& file, const TElementParams& params) {
    return setFaceElement(TFaceElement::MessageBox, file, params);
}

bool TFunNavigation::setHighLight(const std::string& file, const TElementParams& params) {
    return setFaceElement(TFaceElement::HighLight, file, params);
}

bool TFunNavigation::setTitleParams(const TElementParams& params) {
    return setFaceElement(TFaceElement::Title, "", params);
}

bool TFunNavigation::addButton(const TButtonParams& params) {
    TButtonState configured;
    configured.Action = params.Action;
    configured.Caption = params.Caption;
    configured.Container = params.Container;
    configured.Params.VerAlign = params.VerAlign;
    configured.Params.HorAlign = params.HorAlign;
    configured.Params.X = params.X;
    configured.Params.Y = params.Y;
    configured.Params.Width = params.Width;
    configured.Params.Height = params.Height;
    // Without a font object the caption takes the face's button font, as the face's own
    // buttons do.
    const TFaceConfig* face = Guide.findFace(Shown.state().CurrentFormID);
    configured.Params.Font = params.Font ? navFontOf(*params.Font)
                             : face      ? face->ButtonFont
                                         : defaultButtonFont();
    configured.ImageFile = params.ImageFile;
    configured.OnClick = params.OnClick;
    auto button = Buttons.create(configured, Shown.state().Face.MessageParams.Font.Size);
    if (!button) {
        return false;
    }
    Buttons.add(std::move(button));
    return true;
}

void TFunNavigation::clearButtons() {
    Buttons.clear();
}

}  // namespace guide::navigation
