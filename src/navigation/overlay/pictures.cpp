#include "navigation/overlay/pictures.h"

#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "navigation/guide/guide_file_names.h"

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

TPictureFile pictureFileAt(const platform::IFiles& files, const std::string& path,
                           const TDisplayScale& scale) {
    if (scale.highDensity() && !path.empty()) {
        std::string dense = highDensityName(path);
        if (files.fileExists(dense)) {
            return TPictureFile{std::move(dense), 2};
        }
    }
    return TPictureFile{path, 1};
}

bool loadPictureAt(const platform::IFiles& files, image::TGdipImage& picture,
                   const std::string& path, const TDisplayScale& scale, TPictureAt96& at96) {
    TPictureFile file = pictureFileAt(files, path, scale);
    const std::shared_ptr<const image::gfx::Bitmap> held = picture.SharedOrigin();
    bool loaded = loadPictureFile(files, picture, file.Path);
    if (!loaded && file.Density > 1) {
        file.Density = 1;
        loaded = loadPictureFile(files, picture, path);
    }
    // The picture it held again keeps the size a layout gave it: its size at 96 DPI is the one
    // measured when it came.
    if (!(loaded && held && picture.SharedOrigin() == held && at96.Density == file.Density)) {
        at96 = pictureAt96(picture, file.Density);
    }
    return loaded;
}

TPictureAt96 pictureAt96(image::TGdipImage& picture, std::int32_t density) {
    const TPictureSize own = renderedSize(picture);
    if (density <= 1) {
        return TPictureAt96{1, own.Width, own.Height};
    }
    return TPictureAt96{density, own.Width / density, own.Height / density};
}

TPictureSize renderedSize(image::TGdipImage& picture) {
    const auto* rendered = picture.Image();
    return rendered ? TPictureSize{rendered->width(), rendered->height()} : TPictureSize{};
}

}  // namespace guide::navigation
