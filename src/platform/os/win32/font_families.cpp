// Implemented: the installed font families from GDI's EnumFontFamiliesExA over every character
// set, each name once.
#include "platform/font_families.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "platform/os/win32/handles.h"
#include "platform/os/win32/services.h"

namespace guide::platform {
namespace {

int CALLBACK addFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM names) {
    reinterpret_cast<std::vector<std::string>*>(names)->emplace_back(font->lfFaceName);
    return 1;
}

class GdiFontFamilies final : public IFontFamilies {
  public:
    std::vector<std::string> families() const override {
        std::vector<std::string> names;
        const win32::WindowDc dc;  // the screen's
        if (dc.get() == nullptr) {
            return names;
        }
        LOGFONTA query{};
        query.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExA(dc.get(), &query, addFamily, reinterpret_cast<LPARAM>(&names), 0);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }
};

}  // namespace

std::unique_ptr<IFontFamilies> win32::createFontFamilies() {
    return std::make_unique<GdiFontFamilies>();
}

}  // namespace guide::platform
