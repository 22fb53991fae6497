/*
 * Accepts a file as a PNG picture by its signature and first chunk name, and takes the image size
 * from the header without decoding pixels. The members change only after every check has passed.
 */
#include "navigation/f_NavPictures.h"

#include <algorithm>
#include <array>

namespace guide::navigation {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
// Signature, chunk length, "IHDR", width, height.
constexpr std::size_t kHeaderSize = 24;

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast keeps bytes from 0x80 up from being sign-extended into the higher bits. Bytes
        // 0, 0, 1, 2 give 258.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

}  // namespace

bool TNavPicture::loadFromFile(const platform::IFiles& files, const std::string& path) {
    const auto bytes = files.readFile(path);
    // The size check comes first, so the later reads up to byte 23 stay inside the data.
    if (!bytes || bytes->size() < kHeaderSize ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes->begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) ||
        bytes->compare(12, 4, "IHDR") != 0) {
        return false;
    }
    const std::uint32_t width = bigEndian(*bytes, 16);
    const std::uint32_t height = bigEndian(*bytes, 20);
    // Three pixels is the least that leaves one inside the border; 34 gives an image size of 32.
    if (width < 3 || height < 3 || width > 16384 || height > 16384) {
        return false;
    }
    width_ = static_cast<std::int32_t>(width) - 2;
    height_ = static_cast<std::int32_t>(height) - 2;
    loaded_ = true;
    return true;
}

}  // namespace guide::navigation
