#include "nav_fixture.h"

namespace guide::navigation::testing {

namespace {

void putBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}

}  // namespace

std::string pictureFile(std::int32_t width, std::int32_t height) {
    std::string bytes = "\x89PNG\r\n\x1A\n";
    putBigEndian(bytes, 13);
    bytes += "IHDR";
    putBigEndian(bytes, static_cast<std::uint32_t>(width + 2));
    putBigEndian(bytes, static_cast<std::uint32_t>(height + 2));
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    putBigEndian(bytes, 0);  // the header's checksum is not read
    return bytes;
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

std::vector<std::string> NavigationTest::buttonActions() const {
    std::vector<std::string> actions;
    for (const auto& button : nav->Buttons) {
        actions.push_back(button->Action);
    }
    return actions;
}

}  // namespace guide::navigation::testing
