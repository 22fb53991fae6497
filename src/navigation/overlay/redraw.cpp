#include "navigation/overlay/redraw.h"

#include <algorithm>

#include "navigation/guide/guide_attributes.h"

namespace guide::navigation {

namespace {

// Gives a picture back the size it had when the guard was made.
class TKeepSize {
  public:
    explicit TKeepSize(image::TGdipImage& picture) : Picture(picture), Size(picture.DrawRect()) {}
    ~TKeepSize() { Picture.SetDrawRect(Size); }
    TKeepSize(const TKeepSize&) = delete;
    TKeepSize& operator=(const TKeepSize&) = delete;

  private:
    image::TGdipImage& Picture;
    platform::Rect Size;
};

// The scroll-bar parts keep the size of one state image of their pictures, at the scale.
void sizeScrollParts(const TScrollParts& parts, const TDisplayScale& scale) {
    for (TButtonState* part : {&parts.PageUp, &parts.PageDown, &parts.PagePos}) {
        part->Width = scale.length(part->BlockWidth);
        part->Height = scale.length(part->BlockHeight);
    }
}

}  // namespace

void TOverlayRedraw::sizeToScale(image::TGdipImage& picture, const TPictureAt96& at96,
                                 const TDisplayScale& scale) {
    picture.SetPartScale(at96.partScale(scale));
    // Until another scale or a high-density picture comes, a usual picture at 100 % keeps the
    // size it has, whatever size an earlier face gave it.
    Rescaled = Rescaled || !at96.asLoaded(scale);
    if (Rescaled) {
        picture.SetWidth(scale.length(at96.Width));
        picture.SetHeight(scale.length(at96.Height));
    }
}

platform::Rect contentInImage(image::TGdipImage& picture) {
    platform::Rect content = picture.GetContentRect();
    // A nine-patch lays its content out where its markers sit, one pixel inside the border
    // the rendered image leaves out: the rendered image starts at DrawRect's corner.
    const auto drawn = picture.DrawRect();
    moveRect(content, -drawn.left, -drawn.top);
    return content;
}

TPictureMetrics metricsOf(image::TGdipImage& picture) {
    TPictureMetrics metrics;
    metrics.Width = picture.GetWidth();
    metrics.Height = picture.GetHeight();
    if (const auto* rendered = picture.Image()) {
        metrics.ImageWidth = rendered->width();
        metrics.ImageHeight = rendered->height();
    }
    metrics.Content = contentInImage(picture);
    return metrics;
}

const image::gfx::Bitmap* TOverlayRedraw::redraw(const TRedrawInput& input,
                                                 TOverlayPictures& pictures, TTextPaging& text,
                                                 TButtonList& buttons, TScrollParts parts) {
    TKeepSize highlightSize(pictures.HighLight);
    const TOverlayScene scene = layOut(input, pictures, text, buttons, parts);
    // The host's filter may change the buttons, the filter or the guide: the composition walks
    // a copy of the list (which keeps each button alive) and calls a copy of the filter.
    TButtonList walked = buttons;
    std::vector<const TButtonState*> letThrough;
    TButtonFilter shown = [filter = input.OnButtonShow, step = input.StepIndex,
                           &letThrough](TButtonState& button) {
        const bool drawn = buttonShown(button, filter, step);
        if (drawn) {
            letThrough.push_back(&button);
        }
        return drawn;
    };
    const image::gfx::Bitmap* canvas = Composition.compose(scene, pictures, walked, shown);
    noteDrawn(input.FrameRect, walked, letThrough);
    if (canvas && FocusedButton >= 0 && std::size_t(FocusedButton) < Drawn.Buttons.size()) {
        Composition.drawFocusRing(Drawn.Buttons[std::size_t(FocusedButton)].Bounds, input.Scale);
    }
    return canvas;
}

void TOverlayRedraw::noteDrawn(const platform::Box& frame, const TButtonList& buttons,
                               const std::vector<const TButtonState*>& shown) {
    Drawn.MessageBox = platform::Box{frame.x + MessageBox.Rect.x, frame.y + MessageBox.Rect.y,
                                     MessageBox.Rect.width, MessageBox.Rect.height};
    Drawn.Buttons.clear();
    for (const auto& button : buttons) {
        if (button->System || std::find(shown.begin(), shown.end(), button.get()) == shown.end()) {
            continue;
        }
        Drawn.Buttons.push_back(
            {button, platform::Box{frame.x + button->Left, frame.y + button->Top, button->Width,
                                   button->Height}});
    }
}

TBoxRoom boxRoom(const platform::Box& frame, std::int32_t canvasWidth, std::int32_t canvasHeight,
                 const THighLightPlacement& highlight) {
    using Wide = std::int64_t;
    return TBoxRoom{platform::Rect{clamped32(-Wide{frame.x}), clamped32(-Wide{frame.y}),
                                   clamped32(Wide{canvasWidth} - frame.x),
                                   clamped32(Wide{canvasHeight} - frame.y)},
                    platform::Rect{highlight.Position.x, highlight.Position.y,
                                   clamped32(Wide{highlight.Position.x} + highlight.Width),
                                   clamped32(Wide{highlight.Position.y} + highlight.Height)}};
}

TOverlayScene TOverlayRedraw::layOut(const TRedrawInput& input, TOverlayPictures& pictures,
                                     TTextPaging& text, TButtonList& buttons, TScrollParts parts) {
    // Everything the guide gives is taken at the display's scale here, once: what follows is in
    // screen pixels.
    const TDisplayScale& scale = input.Scale;
    const TContentCfg face = scale.face(input.Face);
    if (!(scale == TextScale)) {
        text.invalidate();
        TextScale = scale;
    }
    const platform::Box& frame = input.FrameRect;
    const platform::Box& target = input.TargetRect;
    TOverlayScene scene;
    scene.Scale = scale;
    scene.FrameRect = frame;
    scene.CanvasWidth = input.CanvasWidth;
    scene.CanvasHeight = input.CanvasHeight;
    scene.TargetRect = target;

    // Each picture's fixed parts keep their proportions at the scale. The mask covers the frame;
    // the highlight's content area covers the grown target, its frame measured at its own size
    // at the scale, and its key colour, where the hole is cut, stays exact when it is resampled.
    pictures.Mask.SetPartScale(pictures.At96.Mask.partScale(scale));
    pictures.Mask.SetWidth(frame.width);
    pictures.Mask.SetHeight(frame.height);
    scene.MaskAlpha = face.MaskParams.AlphaBlend;
    pictures.HighLight.SetKeyColour(
        opaqueArgbFromBgr(std::uint32_t(face.HighLightParams.KeyColor)));
    sizeToScale(pictures.HighLight, pictures.At96.HighLight, scale);
    const THighLightPlacement highlight =
        placeHighLight(metricsOf(pictures.HighLight), target, face.HighLightParams.ExtendRect);
    pictures.HighLight.SetWidth(highlight.Width);
    pictures.HighLight.SetHeight(highlight.Height);
    scene.HolePos = highlight.Position;
    scene.HoleAlpha = face.HighLightParams.AlphaBlend;
    scene.KeyColor = face.HighLightParams.KeyColor;
    scene.HighLightVisible = face.HighLightParams.Visible;
    if (input.CurrentStep && !input.CurrentStep->FunCaption.empty()) {
        const TParamsCfg& own = input.CurrentStep->Face.HighLightParams;
        scene.Caption = {captionLines(input.CurrentStep->FunCaption),
                         {target.x, target.y, clamped32(std::int64_t{target.x} + target.width),
                          clamped32(std::int64_t{target.y} + target.height)},
                         scale.font(own.Font),
                         own.VerAlign,
                         own.HorAlign};
    }

    // The message box, and the pointer from the target toward it.
    sizeToScale(pictures.Pointer, pictures.At96.Pointer, scale);
    pictures.MessageBox.SetPartScale(pictures.At96.MessageBox.partScale(scale));
    if (face.MessageParams.Width <= 0 || face.MessageParams.Height <= 0) {
        sizeToScale(pictures.MessageBox, pictures.At96.MessageBox, scale);
    }
    if (face.MessageParams.Width > 0) {
        pictures.MessageBox.SetWidth(face.MessageParams.Width);
    }
    if (face.MessageParams.Height > 0) {
        pictures.MessageBox.SetHeight(face.MessageParams.Height);
    }
    const platform::Rect boxContent = contentInImage(pictures.MessageBox);
    const platform::Rect stepMargins =
        input.CurrentStep ? scale.edges(input.CurrentStep->Face.PointerParams.Margins)
                          : platform::Rect{};
    const TPointerPlacement pointer =
        placePointer(contentInImage(pictures.Pointer), boxContent.right - boxContent.left, frame,
                     target, input.CurrentStep ? &stepMargins : nullptr);
    scene.PointerPos = pointer.Position;
    scene.PointerMirrorX = pointer.MirrorX;
    scene.PointerMirrorY = pointer.MirrorY;
    MessageBox = placeMessageBox(metricsOf(pictures.MessageBox), face.MessageParams.Margins, frame,
                                 target, pointer.Rect,
                                 boxRoom(frame, input.CanvasWidth, input.CanvasHeight, highlight));
    if (!text.valid()) {
        sizeScrollParts(parts, scale);
        text.layout(MessageBox.ContentBox, face, input.TitleText, input.ContentText, Metrics,
                    parts.PageUp, parts.PageDown, parts.PagePos);
    }
    scene.MessageBoxPos = platform::Point{MessageBox.Pos.left, MessageBox.Pos.top};

    if (!input.ProgressText.empty()) {
        // One line in the message box's content area, as the title is placed in it.
        platform::Rect area = MessageBox.ContentBox;
        shiftEdges(area, face.MessageParams.Margins, false);
        shiftEdges(area, face.ProgressParams.ExtendRect, true);
        const TParamsCfg& progress = face.ProgressParams;
        scene.Progress = {
            {input.ProgressText}, area, progress.Font, progress.VerAlign, progress.HorAlign};
    }
    const TParamsCfg& title = face.TitleParams;
    scene.Title = {text.TitleLines, text.TitleRect, title.Font, title.VerAlign, title.HorAlign};
    const TParamsCfg& message = face.MessageParams;
    scene.Text = {text.VisibleLines, text.TextRect, message.Font, message.VerAlign,
                  message.HorAlign};
    layoutButtons(buttons, frame, MessageBox.Rect, text.TextRect, scale);
    for (const auto& button : buttons) {
        if (button->Image) {
            button->Image->SetPartScale(scale.pictureScale(button->ImageDensity));
        }
    }
    return scene;
}

void presentCanvas(platform::ILayeredWindows& layered, platform::WindowHandle window,
                   const image::gfx::Bitmap* canvas) {
    auto pixels = canvas ? canvas->lockPixels() : nullptr;
    if (!pixels || canvas->height() <= 0) {
        return;
    }
    const auto* top = pixels->row(0);
    const std::ptrdiff_t stride = canvas->height() > 1
                                      ? reinterpret_cast<const std::uint8_t*>(pixels->row(1)) -
                                            reinterpret_cast<const std::uint8_t*>(top)
                                      : std::ptrdiff_t(canvas->width()) * 4;
    layered.updateLayeredWindow(
        window, platform::ArgbPixels{canvas->width(), canvas->height(), top, stride});
}

}  // namespace guide::navigation
