// The overlay's picture: one step composed onto a canvas of the window's size, from the four
// pictures of the face, the texts and the buttons, as the layout placed them. The canvas is our
// own 32-bit straight ARGB bitmap that starts fully transparent; the window hands it to the
// window manager, whose per-pixel alpha decides what is seen and where clicks pass through.
//
// The composition never changes the pictures' rendered images: the hole is punched into copies
// and the pointer is mirrored on a copy, so nothing has to be put back after a redraw.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "image/gdipimage.h"
#include "image/gfx.h"
#include "navigation/guide/config_records.h"
#include "navigation/overlay/display_scale.h"
#include "navigation/overlay/layout.h"
#include "platform/text_metrics.h"
#include "platform/types.h"

namespace guide::navigation {

// Lines of text to write into a rectangle (Left, Top, Right, Bottom, frame coordinates).
struct TTextBlock {
    std::vector<std::string> Lines;
    platform::Rect Rect;
    TNavFont Font;
    TVerAlign VerAlign = VATop;
    THorAlign HorAlign = HALeft;
};

// Everything one redraw shows, as the layout placed it; frame coordinates unless said.
struct TOverlayScene {
    // The display's scale the layout worked at, for the buttons' captions and the focus ring.
    TDisplayScale Scale;
    platform::Box FrameRect;  // screen coordinates: the canvas covers the screen from (0, 0)
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    platform::Box TargetRect;  // no hole, frame or pointer unless its width and height are > 0
    std::uint8_t MaskAlpha = 0;
    // The highlight picture's top-left; its key-coloured pixels become the hole.
    platform::Point HolePos;
    std::uint8_t HoleAlpha = 0;
    std::int32_t KeyColor = 0;  // R + G × 256 + B × 65536
    bool HighLightVisible = false;
    TTextBlock Caption;  // the step's function caption, written inside the target
    platform::Point MessageBoxPos;
    platform::Point PointerPos;
    bool PointerMirrorX = false;
    bool PointerMirrorY = false;
    TTextBlock Title;
    TTextBlock Text;
    TTextBlock Progress;  // the face's progress text; no lines: none
};

// The face's pictures, sized by the layout for this redraw.
struct TOverlayPictures {
    image::TGdipImage& Mask;
    image::TGdipImage& HighLight;
    image::TGdipImage& Pointer;
    image::TGdipImage& MessageBox;
    TFacePicturesAt96 At96;
};

using TButtonList = std::vector<std::shared_ptr<TButtonState>>;
using TButtonFilter = std::function<bool(TButtonState&)>;

// The em size in pixels of a point size at dpi: the form library's pixel height of the font,
// less half a pixel (12 points give 15.5 at 96 DPI, 23.5 at 144).
float emSizeOf(std::int32_t points, std::int32_t dpi = 96);

// A caption's lines: the text split at line breaks (CR LF, CR or LF).
std::vector<std::string> captionLines(const std::string& text);

// Makes the key-coloured opaque pixels of the highlight see-through at alpha, in the highlight
// and in the mask at the same place moved by position; mask positions outside it are skipped.
void punchHole(image::gfx::Bitmap& highlight, image::gfx::Bitmap* mask, platform::Point position,
               std::uint8_t alpha, std::int32_t key);

// Whether a button is drawn: its own show filter, else the navigation's (not for scroll-bar
// parts), then a picture of positive size, and no "ACPreView" on the first step.
bool buttonShown(TButtonState& button, const TButtonShowEvent& navigationFilter,
                 std::int32_t stepIndex);

// The mask drawn into the frame, with the hole cut where the highlight has key-coloured pixels.
class TMaskLayer {
  public:
    // Starts the canvas with the dimmed frame and punches the hole into the highlight (a copy of
    // the picture's rendered image) and the mask under it.
    void paint(image::gfx::Bitmap& canvas, const TOverlayScene& scene, image::TGdipImage& mask,
               image::gfx::Bitmap* highlight);

  private:
    // What the kept dimmed frame was made from.
    struct TKey {
        std::int32_t CanvasWidth = 0;
        std::int32_t CanvasHeight = 0;
        platform::Box FrameRect;
        const image::TGdipImage* Mask = nullptr;
        std::uint64_t RenderCount = 0;
        std::uint8_t Alpha = 0;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    // A mask whose rendered image does not fit the frame is scaled into it, every time.
    static void paintWhole(image::gfx::Bitmap& canvas, const TOverlayScene& scene,
                           const image::gfx::Bitmap* rendered, image::gfx::Bitmap* highlight);

    std::unique_ptr<image::gfx::Bitmap> Dimmed;
    TKey Key;
};

class TOverlayComposition {
  public:
    explicit TOverlayComposition(platform::ITextMetrics& metrics) : Metrics(metrics) {}

    // Composes the scene and returns the canvas (valid until the next compose); null when the
    // canvas size is empty or refused.
    const image::gfx::Bitmap* compose(const TOverlayScene& scene, TOverlayPictures& pictures,
                                      TButtonList& buttons, const TButtonFilter& shown);
    const image::gfx::Bitmap* canvas() const { return Canvas.get(); }
    // The keyboard's focus ring: a frame two pixels wide (at 96 DPI) just outside the rectangle
    // (canvas coordinates), over what is drawn there.
    void drawFocusRing(const platform::Box& around, const TDisplayScale& scale = {});

    // Writes lines as filled outlines, aligned in the rectangle moved by the frame's origin. A
    // font without height (nothing measurable) writes nothing.
    void drawTextLines(image::gfx::Surface& surface, const TTextBlock& block,
                       const platform::Box& frame) const;
    // Every visible button the filter lets through, in list order, in its current state, where
    // and as large as the layout placed it; captions in their fonts at the scale.
    void drawButtons(image::gfx::Surface& surface, TButtonList& buttons, const TButtonFilter& shown,
                     const platform::Box& frame, const TDisplayScale& scale = {}) const;

  private:
    // One line written with its outlines filled, from a kept rendering of it: shaping and
    // filling text costs more than the rest of a redraw, and the same lines come back on every
    // hover and tracking redraw.
    void drawLine(image::gfx::Surface& surface, const std::string& line, const TNavFont& font,
                  std::int32_t x, std::int32_t y) const;

    void drawHighLight(image::gfx::Surface& surface, const TOverlayScene& scene,
                       const image::gfx::Bitmap* highlight) const;
    void drawPointer(image::gfx::Surface& surface, const TOverlayScene& scene,
                     image::TGdipImage& pointer) const;

    platform::ITextMetrics& Metrics;
    struct TLineKey {
        std::string Text;
        std::string Family;
        std::int32_t Size = 0;
        std::int32_t Dpi = 0;
        std::uint32_t Colour = 0;
        friend auto operator<=>(const TLineKey&, const TLineKey&) = default;
    };
    struct TLinePixels {
        image::gfx::Box Ink;  // relative to the line's origin
        std::unique_ptr<image::gfx::Bitmap> Pixels;
    };

    std::unique_ptr<image::gfx::Bitmap> Canvas;
    TMaskLayer Mask;
    mutable std::map<TLineKey, TLinePixels> Lines;
};

}  // namespace guide::navigation
