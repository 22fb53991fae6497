// Pictures of one file are decoded once: buttons and the face's pictures that name it share one
// decoded image while any of them holds it, and a file written anew is decoded anew.
#include <gtest/gtest.h>

#include "image/gfx.h"
#include "navigation/overlay/buttons.h"
#include "navigation/overlay/face_pictures.h"
#include "navigation/overlay/pictures.h"
#include "platform/sim/backend.h"

namespace guide::navigation {
namespace {

namespace gfx = image::gfx;

std::string pngOf(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    const std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), colour);
    return gfx::Bitmap::fromPixels(width, height, pixels.data())
        ->encode(gfx::RawFormat::Png)
        .value();
}

class SharedPictures : public ::testing::Test {
  protected:
    SharedPictures() { sim->simFiles().addFile(kFile, pngOf(30, 60, 0xFF3366CC)); }

    std::shared_ptr<TButtonState> button() {
        TButtonState configured;
        configured.Action = "ACNext";
        configured.ImageFile = kFile;
        return buttons.create(configured, 12);
    }

    static constexpr const char* kFile = "C:\\App\\Guide\\Image\\big.png";
    std::unique_ptr<platform::sim::SimPlatform> sim = platform::sim::createPlatform();
    TButtons buttons{sim->files(), sim->system(), "C:\\App\\", [] { return false; }};
};

TEST_F(SharedPictures, ButtonsAndTheFaceShareTheDecodedPictureOfOneFile) {
    std::vector<std::shared_ptr<TButtonState>> made;
    for (int i = 0; i < 12; ++i) {
        made.push_back(button());
        ASSERT_TRUE(made.back());
    }
    const gfx::Bitmap* decoded = made[0]->Image->OriginImage();
    ASSERT_NE(decoded, nullptr);
    for (std::size_t i = 1; i < made.size(); ++i) {
        const auto& b = made[i];
        EXPECT_EQ(b->Image->OriginImage(), decoded);
        // Each has the size of one state image, as a picture of its own would give.
        EXPECT_EQ(b->Width, made[0]->Width);
        EXPECT_EQ(b->Height, made[0]->Height);
        EXPECT_NE(b->Image.get(), made[0]->Image.get()) << "each button renders its own picture";
    }
    TReporter reporter;
    TFacePictures face(sim->files(), sim->system(), reporter);
    TContentCfg content;
    content.MessageBoxImage = kFile;
    face.reload(content);
    EXPECT_EQ(face.messageBox().OriginImage(), decoded);
}

TEST_F(SharedPictures, AFileWrittenAnewIsDecodedAnew) {
    const auto first = button();
    ASSERT_TRUE(first);
    sim->simFiles().addFile(kFile, pngOf(30, 90, 0xFF00FF00));
    const auto second = button();
    ASSERT_TRUE(second);
    EXPECT_NE(second->Image->OriginImage(), first->Image->OriginImage());
    EXPECT_EQ(second->Image->OriginImage()->height(), 90);
    EXPECT_EQ(first->Image->OriginImage()->height(), 60);
}

// Once no picture holds it, the decoded image is freed; the next load decodes the file again.
TEST_F(SharedPictures, NothingIsKeptOnceNoPictureHoldsIt) {
    std::weak_ptr<const gfx::Bitmap> decoded;
    {
        image::TGdipImage picture;
        ASSERT_TRUE(loadPictureFile(sim->files(), picture, kFile));
        decoded = picture.SharedOrigin();
    }
    EXPECT_TRUE(decoded.expired());
}

}  // namespace
}  // namespace guide::navigation
