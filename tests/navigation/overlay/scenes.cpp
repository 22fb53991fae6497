#include "navigation/overlay/scenes.h"

#include <fstream>

#include "navigation/overlay/pictures.h"

namespace guide::navigation::testing {

std::string picturePath(const std::string& name) {
    return std::string(GUIDE_SOURCE_DIR) + "/assets/Guide/Image/" + name;
}

bool loadPicture(image::TGdipImage& picture, const std::string& name) {
    std::ifstream file(picturePath(name), std::ios::binary);
    return file && picture.LoadFromStream(file);
}

TContentCfg defaultFace() {
    TContentCfg face;
    const TNavFont font{"Liberation Sans", 12, 0xFF1F2937u};
    face.MaskParams.AlphaBlend = 110;
    face.HighLightParams.KeyColor = 0xFFFFFF;
    face.HighLightParams.VerAlign = VAMid;
    face.HighLightParams.HorAlign = HAMid;
    face.HighLightParams.ExtendRect = {-6, -6, 6, 6};
    face.HighLightParams.Visible = true;
    face.HighLightParams.Font = font;
    face.PointerParams.Margins = {0, 4, 0, 4};
    face.MessageParams.Width = 340;
    face.MessageParams.Height = 190;
    face.TitleParams.Font = font;
    face.MessageParams.Font = TNavFont{"Liberation Sans", 10, 0xFF334455u};
    face.MessageParams.ExtendRect = {0, 6, -20, -40};
    face.ScrollBarParams.ExtendRect = {0, 0, 20, 0};
    return face;
}

namespace {

std::shared_ptr<TButtonState> scrollPart(const std::string& action, const char* file) {
    auto made = std::make_shared<TButtonState>();
    TButtonState& part = *made;
    part.Image = std::make_shared<image::TGdipImage>();
    loadPicture(*part.Image, file);
    const auto* rendered = part.Image->Image();
    part.BlockWidth = part.Width = rendered ? rendered->width() : 0;
    part.BlockHeight = part.Height = rendered ? rendered->height() / 3 : 0;
    part.Action = action;
    part.System = true;
    part.Enabled = part.Visible = true;
    return made;
}

}  // namespace

TSceneFixture::TSceneFixture(platform::ITextMetrics* metrics)
    : Metrics(metrics ? *metrics : SimMetrics) {
    loadPicture(Mask, "maskBackground.png");
    loadPicture(HighLight, "HighLight.png");
    loadPicture(Pointer, "Pointer.png");
    loadPicture(MessageBox, "MessageBox.png");
    Pictures.At96 = TFacePicturesAt96{pictureAt96(Mask, 1), pictureAt96(HighLight, 1),
                                      pictureAt96(Pointer, 1), pictureAt96(MessageBox, 1)};
    PageDown = scrollPart("PageDown", "scrollBtn.png");
    PageDown->Angle = 180;
    PageUp = scrollPart("PageUp", "scrollBtn.png");
    PagePos = scrollPart("PagePos", "scrollMid.png");
    for (const auto& part : {PageDown, PageUp, PagePos}) {
        // The scroll bar shows only while the text scrolls.
        part->OnShow = [this](const std::string&, std::string&) { return Text.scrollable(); };
        Buttons.push_back(part);
    }
    Step.Face = Face;
}

const image::gfx::Bitmap* TSceneFixture::redraw() {
    const TRedrawInput input{Face,      CurrentStep,  Title,        Content,
                             FrameRect, TargetRect,   CanvasWidth,  CanvasHeight,
                             StepIndex, OnButtonShow, ProgressText, Scale};
    return Redraw.redraw(input, Pictures, Text, Buttons,
                         TScrollParts{*PageUp, *PageDown, *PagePos});
}

TButtonState& TSceneFixture::addButton(const std::string& action, const std::string& caption,
                                       TVerAlign ver, THorAlign hor, std::int32_t x,
                                       std::int32_t y) {
    auto button = std::make_shared<TButtonState>();
    button->Action = action;
    button->Caption = caption;
    button->Container = RCMsgBox;
    button->Image = std::make_shared<image::TGdipImage>();
    loadPicture(*button->Image, "button.png");
    const auto* rendered = button->Image->Image();
    button->BlockWidth = button->Width = button->Params.Width = rendered ? rendered->width() : 0;
    button->BlockHeight = button->Height = button->Params.Height =
        rendered ? rendered->height() / 3 : 0;
    button->Params.VerAlign = ver;
    button->Params.HorAlign = hor;
    button->Params.X = x;
    button->Params.Y = y;
    button->Params.Font = TNavFont{"Liberation Sans", 10, 0xFFFFFFFFu};
    button->Enabled = button->Visible = true;
    Buttons.push_back(button);
    return *button;
}

void setUpFullScreenStep(TSceneFixture& scene, std::int32_t width, std::int32_t height) {
    scene.CanvasWidth = width;
    scene.CanvasHeight = height;
    scene.FrameRect = {0, 0, width, height - 40};
    scene.TargetRect = {width / 5, height / 6, 64, 64};
    scene.Content =
        "Deleted files wait here until you empty the bin.\r\n"
        "Open it to bring a file back to where it was.\r\n"
        "Select files and press Delete to remove them.\r\n"
        "Files from a USB drive skip the bin.\r\n"
        "So do files deleted from a network folder.\r\n"
        "Keep a copy of what matters elsewhere.\r\n"
        "Emptying the bin frees the space on the disk.\r\n"
        "The bin keeps a share of the disk at most.\r\n"
        "The oldest files go first when it is full.\r\n"
        "Press Next to see the next icon.";
    scene.Face.MessageParams.Height = 300;
    scene.StepIndex = 1;
    scene.addButton("ACPreView", "Back", VABottom, HARight, -112, -14);
    scene.addButton("ACNext", "Next", VABottom, HARight, -18, -14);
    scene.addButton("ACClose", "Skip", VABottom, HALeft, 18, -14);
}

}  // namespace guide::navigation::testing
