#include "nav_fixture.h"

namespace guide::navigation::testing {

// A nine-patch: a clear one-pixel border with one stretch marker on the top row and one on the
// left column, around opaque content. The picture class renders it three pixels smaller than
// the file in each direction, so the file is made that much larger.
std::string pictureFile(std::int32_t width, std::int32_t height, const platform::Rect* content) {
    const std::int32_t w = width + 3;
    const std::int32_t h = height + 3;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), 0xFF3366CCu);
    for (std::int32_t x = 0; x < w; ++x) {
        pixels[static_cast<std::size_t>(x)] = 0;
        pixels[static_cast<std::size_t>((h - 1) * w + x)] = 0;
    }
    for (std::int32_t y = 0; y < h; ++y) {
        pixels[static_cast<std::size_t>(y * w)] = 0;
        pixels[static_cast<std::size_t>(y * w + w - 1)] = 0;
    }
    pixels[static_cast<std::size_t>(w / 2)] = 0xFF000000u;
    pixels[static_cast<std::size_t>((h / 2) * w)] = 0xFF000000u;
    // The border is one pixel: the rendered image's column x is the file's column x + 1.
    if (content) {
        for (std::int32_t x = content->left; x < content->right; ++x) {
            pixels[static_cast<std::size_t>((h - 1) * w + x + 1)] = 0xFF000000u;
        }
        for (std::int32_t y = content->top; y < content->bottom; ++y) {
            pixels[static_cast<std::size_t>((y + 1) * w + w - 1)] = 0xFF000000u;
        }
    }
    auto bitmap = image::gfx::Bitmap::fromPixels(w, h, pixels.data());
    auto bytes = bitmap ? bitmap->encode(image::gfx::RawFormat::Png) : std::nullopt;
    return bytes.value_or(std::string());
}

void addDefaultPictures(platform::sim::SimFiles& files) {
    const std::string dir = "C:\\App\\Guide\\Image\\";
    files.addFile(dir + "maskBackground.png", pictureFile(64, 64));
    files.addFile(dir + "HighLight.png", pictureFile(40, 40));
    files.addFile(dir + "Pointer.png", pictureFile(80, 60));
    files.addFile(dir + "MessageBox.png", pictureFile(300, 200));
    files.addFile(dir + "scrollBtn.png", pictureFile(16, 48));  // three 16 × 16 states
    files.addFile(dir + "scrollMid.png", pictureFile(16, 30));
    files.addFile(dir + "button.png", pictureFile(75, 90));  // three 75 × 30 states
}

bool NavigationTest::loadGuide(const std::string& id) {
    sim.simFiles().addFile("C:\\App\\Guide\\" + id + ".xml",
                           "<Guide ID=\"" + id +
                               "\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
                               "<Step ID=\"S\" FormID=\"F\"/></GuideSteps></Guide>");
    return nav->parseConfig("", "Guide\\" + id + ".xml");
}

std::vector<std::string> NavigationTest::buttonActions() const {
    std::vector<std::string> actions;
    for (const auto& button : nav->buttons().list()) {
        actions.push_back(button->Action);
    }
    return actions;
}

}  // namespace guide::navigation::testing
