#include "navigation/overlay/pictures.h"

#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace guide::navigation {

namespace {

// A file as it was read: its name, and its size and hash, so that a file written anew is
// decoded anew.
struct TPictureKey {
    std::string Path;
    std::size_t Size = 0;
    std::size_t Hash = 0;
    friend auto operator<=>(const TPictureKey&, const TPictureKey&) = default;
};

// The pictures decoded from each file while some picture still holds them.
std::map<TPictureKey, std::weak_ptr<const image::gfx::Bitmap>>& decodedPictures() {
    static std::map<TPictureKey, std::weak_ptr<const image::gfx::Bitmap>> decoded;
    return decoded;
}

}  // namespace

bool loadPictureFile(const platform::IFiles& files, image::TGdipImage& picture,
                     const std::string& path) {
    const auto bytes = files.readFile(path);
    if (!bytes) {
        return false;
    }
    auto& decoded = decodedPictures();
    const TPictureKey key{path, bytes->size(), std::hash<std::string>{}(*bytes)};
    if (const auto found = decoded.find(key); found != decoded.end()) {
        if (std::shared_ptr<const image::gfx::Bitmap> shared = found->second.lock()) {
            picture.SetSharedOrigin(std::move(shared));
            return true;
        }
    }
    std::istringstream stream(*bytes);
    try {
        if (!picture.LoadFromStream(stream)) {
            return false;
        }
    } catch (const image::EImageError&) {
        // The picture class has told the debugger why; a broken picture is a missing one.
        return false;
    }
    std::erase_if(decoded, [](const auto& entry) { return entry.second.expired(); });
    decoded[key] = picture.SharedOrigin();
    return true;
}

TPictureSize renderedSize(image::TGdipImage& picture) {
    const auto* rendered = picture.Image();
    return rendered ? TPictureSize{rendered->width(), rendered->height()} : TPictureSize{};
}

}  // namespace guide::navigation
