// The overlay scenes the composition tests, the contact sheet and the benchmark draw: the
// default pictures and a face like the shipped guide's, over a frame inside a larger canvas.
#pragma once

#include <memory>
#include <string>

#include "image/gdipimage.h"
#include "navigation/overlay/redraw.h"
#include "platform/sim/text_metrics.h"

namespace guide::navigation::testing {

// The face of the shipped desktop guide, with a font both platforms have here (Wine draws
// DejaVu Sans only up to its first "u").
TContentCfg defaultFace();

// Four pictures, three scroll-bar parts and a redraw over the simulated desktop's fixed
// metrics, or over the given ones (which outlive the fixture).
class TSceneFixture {
  public:
    explicit TSceneFixture(platform::ITextMetrics* metrics = nullptr);

    // Redraws with everything as set below; the canvas.
    const image::gfx::Bitmap* redraw();
    // Adds a configured button with the default button picture.
    TButtonState& addButton(const std::string& action, const std::string& caption, TVerAlign ver,
                            THorAlign hor, std::int32_t x, std::int32_t y);

    platform::sim::SimTextMetrics SimMetrics;
    platform::ITextMetrics& Metrics;
    image::TGdipImage Mask, HighLight, Pointer, MessageBox;
    TOverlayPictures Pictures{Mask, HighLight, Pointer, MessageBox, {}};
    std::shared_ptr<TButtonState> PageUp, PageDown, PagePos;
    TButtonList Buttons;
    TTextPaging Text;
    TContentCfg Face = defaultFace();
    TStepsCfg Step;
    const TStepsCfg* CurrentStep = &Step;
    std::string Title = "Recycle Bin";
    std::string Content = "Deleted files wait here until you empty it.";
    platform::Box FrameRect{20, 10, 800, 600};
    platform::Box TargetRect{100, 80, 48, 48};
    std::int32_t CanvasWidth = 840;
    std::int32_t CanvasHeight = 620;
    std::int32_t StepIndex = 0;
    TButtonShowEvent OnButtonShow;
    std::string ProgressText;  // the face's progress text with its numbers in
    TDisplayScale Scale;
    TOverlayRedraw Redraw{Metrics};
};

// The step the timings draw: full screen, the frame the work area above a 40-pixel task bar, a
// target, ten lines of text and three buttons at the foot of the message box.
void setUpFullScreenStep(TSceneFixture& scene, std::int32_t width, std::int32_t height);

std::string picturePath(const std::string& name);
bool loadPicture(image::TGdipImage& picture, const std::string& name);

}  // namespace guide::navigation::testing
