// One redraw of the overlay: the layout of the step on the face's pictures, then its
// composition. The highlight picture is resized for the target and given back its size at the
// end, whatever happens in between, so resizes never accumulate; the pointer is mirrored only
// on a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "navigation/guide/steps_records.h"
#include "navigation/overlay/composition.h"
#include "navigation/overlay/display_scale.h"
#include "navigation/overlay/layout.h"
#include "navigation/overlay/text_paging.h"
#include "platform/layered_window.h"
#include "platform/text_metrics.h"

namespace guide::navigation {

// What a redraw reads of the navigation object.
struct TRedrawInput {
    const TContentCfg& Face;
    const TStepsCfg* CurrentStep;  // its function caption and its own face; null for none
    const std::string& TitleText;
    const std::string& ContentText;
    platform::Box FrameRect;   // screen coordinates
    platform::Box TargetRect;  // frame coordinates
    std::int32_t CanvasWidth;
    std::int32_t CanvasHeight;
    std::int32_t StepIndex;
    const TButtonShowEvent& OnButtonShow;
    // The face's progress text with its numbers in; empty: none is drawn.
    const std::string& ProgressText;
    // The display's scale: the face, the step's own parameters and the buttons' are at 96 DPI
    // and laid out at this scale; the frame and the target are screen pixels already.
    TDisplayScale Scale;
};

// The scroll bar's up button, down button and thumb.
struct TScrollParts {
    TButtonState& PageUp;
    TButtonState& PageDown;
    TButtonState& PagePos;
};

// What the last redraw drew that is not pixels: where the message box went and which of the
// face's buttons were drawn, in list order, each where it was drawn (screen coordinates).
struct TDrawnButton {
    std::weak_ptr<TButtonState> Button;
    platform::Box Bounds;
};
struct TDrawnOverlay {
    platform::Box MessageBox;
    std::vector<TDrawnButton> Buttons;
};

// What the layout needs to know of a picture at its current size.
// The picture's content rectangle in the coordinates of its rendered image, where the layout
// places it.
platform::Rect contentInImage(image::TGdipImage& picture);
TPictureMetrics metricsOf(image::TGdipImage& picture);
// Where the message box may go beyond the frame (the canvas, which covers the screen) and the
// placed highlight it leaves clear, in frame coordinates.
TBoxRoom boxRoom(const platform::Box& frame, std::int32_t canvasWidth, std::int32_t canvasHeight,
                 const THighLightPlacement& highlight);

class TOverlayRedraw {
  public:
    explicit TOverlayRedraw(platform::ITextMetrics& metrics)
        : Metrics(metrics), Composition(metrics) {}

    // Lays the step out (the text only when its layout is invalid) and composes it. Returns the
    // canvas, or null when the canvas size is empty.
    const image::gfx::Bitmap* redraw(const TRedrawInput& input, TOverlayPictures& pictures,
                                     TTextPaging& text, TButtonList& buttons, TScrollParts parts);

    // Where the last redraw put the message box (MessageBoxPos, MessageBoxRect).
    const TMessageBoxPlacement& messageBox() const { return MessageBox; }
    const TDrawnOverlay& drawn() const { return Drawn; }
    // Once the overlay is hidden nothing is drawn any more.
    void forgetDrawn() { Drawn = {}; }
    // The drawn button (an index into drawn().Buttons) that gets the keyboard's focus ring from
    // the next redraw on; -1 for none.
    void setFocusedButton(std::int32_t index) { FocusedButton = index; }
    TOverlayComposition& composition() { return Composition; }
    const TOverlayComposition& composition() const { return Composition; }

  private:
    TOverlayScene layOut(const TRedrawInput& input, TOverlayPictures& pictures, TTextPaging& text,
                         TButtonList& buttons, TScrollParts parts);

    // A picture shown at its own size takes it at the scale.
    void sizeToScale(image::TGdipImage& picture, const TPictureAt96& at96,
                     const TDisplayScale& scale);

    platform::ITextMetrics& Metrics;
    TOverlayComposition Composition;
    void noteDrawn(const platform::Box& frame, const TButtonList& buttons,
                   const std::vector<const TButtonState*>& shown);

    TMessageBoxPlacement MessageBox;
    // The scale the text was last laid out at: another one lays it out again.
    TDisplayScale TextScale;
    // Pictures were sized for a scale other than 100 % (or were of high density) once.
    bool Rescaled = false;
    TDrawnOverlay Drawn;
    std::int32_t FocusedButton = -1;
};

// Hands the composed canvas to the layered window; nothing without a canvas.
void presentCanvas(platform::ILayeredWindows& layered, platform::WindowHandle window,
                   const image::gfx::Bitmap* canvas);

}  // namespace guide::navigation
