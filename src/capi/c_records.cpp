#include "capi/c_records.h"

#include <string>

#include "capi/c_errors.h"
#include "capi/c_events.h"
#include "capi/c_text.h"

namespace guide::capi {

namespace {

// The three values of an alignment or a container, each 0, 1 or 2.
std::uint8_t oneOfThree(std::int32_t value, const char* field) {
    if (value < 0 || value > 2) {
        throw TArgumentError(std::string(field) + " must be 0, 1 or 2, not " +
                             std::to_string(value));
    }
    return static_cast<std::uint8_t>(value);
}

platform::Rect fourIntsIn(const VornGuideFourInts& value) {
    return platform::Rect{value.Left, value.Top, value.Right, value.Bottom};
}

const platform::HostFont* fontIn(const VornGuideFont* font, platform::HostFont& held) {
    if (font == nullptr) {
        return nullptr;
    }
    held = platform::HostFont{textIn(font->Name), font->Size, font->Color};
    return &held;
}

}  // namespace

navigation::TVerAlign verAlignIn(std::int32_t value) {
    return static_cast<navigation::TVerAlign>(oneOfThree(value, "VerAlign"));
}

navigation::THorAlign horAlignIn(std::int32_t value) {
    return static_cast<navigation::THorAlign>(oneOfThree(value, "HorAlign"));
}

// Where an element or a button goes: the fields both records have, by the same names.
template <class CRecord, class Record>
void placementIn(const CRecord& from, Record& to) {
    to.VerAlign = verAlignIn(from.VerAlign);
    to.HorAlign = horAlignIn(from.HorAlign);
    to.X = from.X;
    to.Y = from.Y;
    to.Width = from.Width;
    to.Height = from.Height;
}

TElementIn::TElementIn(const VornGuideElementParams& params) {
    placementIn(params, Params);
    Params.KeyColor = params.KeyColor;
    Params.AlphaBlend = params.AlphaBlend;
    Params.Margins = fourIntsIn(params.Margins);
    Params.ExtendRect = fourIntsIn(params.ExtendRect);
    Params.Font = fontIn(params.Font, Font);
}

TButtonIn::TButtonIn(const VornGuideButtonParams& params, IVornGuide* sender) {
    Params.Action = textIn(params.Action);
    Params.Caption = textIn(params.Caption);
    Params.Container =
        static_cast<navigation::TButtonContainer>(oneOfThree(params.Container, "Container"));
    placementIn(params, Params);
    Params.Font = fontIn(params.Font, Font);
    Params.Enabled = params.Enabled ? 1 : 0;
    Params.Visible = params.Visible ? 1 : 0;
    Params.ImageFile = textIn(params.ImageFile);
    Params.OnShow = showEvent(params.OnShow, params.OnShowContext);
    Params.OnClick = clickEvent(sender, params.OnClick, params.OnClickContext);
}

}  // namespace guide::capi
