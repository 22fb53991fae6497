// The display's scale as the overlay meets it. A guide gives every position and size in pixels
// at 96 DPI (100 %) and its fonts in points at 96 DPI; the overlay draws in the screen's own
// pixels, so a redraw takes a view of the face at the display's DPI and lays that out. Rectangles
// the system measures (icons from the shell, a host's controls, the frame) are screen pixels
// already and are never scaled.
//
// Rounding: each length is scaled on its own, as MulDiv rounds (halves away from zero), so the
// view at 96 DPI is the guide's values exactly and a sum of scaled lengths may differ by a pixel
// from the scaled sum. Fonts keep their points and take the DPI, so text is measured and drawn at
// the pixel size Windows gives that font at that scale.
#pragma once

#include <cstdint>

#include "navigation/guide/config_records.h"
#include "platform/text_metrics.h"
#include "platform/windows.h"

namespace guide::navigation {

struct TDisplayScale {
    std::int32_t Dpi = 96;

    // 100 %: every view is the guide's own values.
    bool identity() const { return Dpi == 96; }
    // From 200 % on a guide's high-density pictures ("Name@2x.png") are taken.
    bool highDensity() const { return Dpi >= 192; }
    std::int32_t length(std::int32_t pixelsAt96) const { return platform::atDpi(pixelsAt96, Dpi); }
    // The scale a picture is drawn at whose pixels are density to one at 96 DPI (2 for a
    // high-density one): 1 for a usual picture at 100 % and a high-density one at 200 %.
    double pictureScale(std::int32_t density) const { return double(Dpi) / (96.0 * density); }
    platform::Rect edges(const platform::Rect& at96) const;
    TNavFont font(const TNavFont& at96) const;
    // Offsets, sizes, margins, extents and font; alignment, colours and opacity stay.
    TParamsCfg params(const TParamsCfg& at96) const;
    // Every parameter block of the face; picture names and the progress format stay.
    TContentCfg face(const TContentCfg& at96) const;

    friend bool operator==(const TDisplayScale&, const TDisplayScale&) = default;
};

// A picture as the layout scales it: how many of its pixels make a pixel at 96 DPI (2 for a
// high-density picture) and its own size at 96 DPI, its rendered size over that.
struct TPictureAt96 {
    std::int32_t Density = 1;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Shown at its own size unchanged: a usual picture at 100 %.
    bool asLoaded(const TDisplayScale& scale) const { return Density == 1 && scale.identity(); }
    // The scale its fixed parts, or the whole of it at its own size, are drawn at.
    double partScale(const TDisplayScale& scale) const { return scale.pictureScale(Density); }
    friend bool operator==(const TPictureAt96&, const TPictureAt96&) = default;
};

// The four pictures of a face, so.
struct TFacePicturesAt96 {
    TPictureAt96 Mask;
    TPictureAt96 HighLight;
    TPictureAt96 Pointer;
    TPictureAt96 MessageBox;
    friend bool operator==(const TFacePicturesAt96&, const TFacePicturesAt96&) = default;
};

// The font as text measurement takes it, at the font's own DPI.
inline platform::FontSpec fontSpecOf(const TNavFont& font) {
    return platform::FontSpec{font.Name, font.Size, font.Dpi};
}

}  // namespace guide::navigation
