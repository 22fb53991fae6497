// Implemented: the installed font families from fontconfig, with every name a family carries
// (fontconfig lists localised names, such as a Chinese one, beside the family's own).
#include "platform/font_families.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

#include "platform/os/posix/services.h"

namespace guide::platform {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* f) const { FcFontSetDestroy(f); }
};

class FontconfigFamilies final : public IFontFamilies {
  public:
    // Loading fontconfig's configuration takes tens of milliseconds: the list is made once.
    std::vector<std::string> families() const override {
        if (!loaded_) {
            families_ = listFamilies();
            loaded_ = true;
        }
        return families_;
    }

  private:
    // A configuration of our own, released after, rather than fontconfig's global one, which
    // lives until the process ends.
    static std::vector<std::string> listFamilies() {
        std::vector<std::string> names;
        std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
        std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
        std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
            FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
        if (!config || !pattern || !objects) {
            return names;
        }
        std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
            FcFontList(config.get(), pattern.get(), objects.get()));
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            for (int n = 0;
                 FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
                names.emplace_back(reinterpret_cast<const char*>(family));
            }
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

    mutable bool loaded_ = false;
    mutable std::vector<std::string> families_;
};

}  // namespace

std::unique_ptr<IFontFamilies> posix::createFontFamilies() {
    return std::make_unique<FontconfigFamilies>();
}

}  // namespace guide::platform
