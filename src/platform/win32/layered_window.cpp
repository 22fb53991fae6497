// The layered update: the straight-alpha picture is premultiplied into a top-down DIB section
// that UpdateLayeredWindow shows with its per-pixel alpha. Wine lets no click through a pixel at
// alpha 0 (Windows does), so there the window also gets the region of its visible pixels.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/opaque_region.h"
#include "platform/os/win32/handles.h"
#include "platform/win32/internal.h"
#include "platform/win32/layered_window.h"

namespace guide::platform::win32 {

namespace {

inline std::uint32_t premultiplied(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) {
        return a ? p : 0;
    }
    // v × a / 255 rounded, for red and blue at once, then green.
    std::uint32_t rb = (p & 0xFF00FF) * a + 0x800080;
    rb = ((rb + (rb >> 8 & 0xFF00FF)) >> 8) & 0xFF00FF;
    std::uint32_t g = (p >> 8 & 0xFF) * a + 0x80;
    g = ((g + (g >> 8)) >> 8) << 8;
    return a << 24 | rb | g;
}

// A region made of the rectangles; null when there are none.
UniqueRegion regionOf(const std::vector<Rect>& rects) {
    std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = DWORD(rects.size());
    header->nRgnSize = DWORD(rects.size() * sizeof(RECT));
    RECT bounds{0, 0, 0, 0};
    auto* out = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        out[i] = RECT{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
        UnionRect(&bounds, &bounds, &out[i]);
    }
    header->rcBound = bounds;
    return UniqueRegion(
        ::ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<RGNDATA*>(data.data())));
}

class LayeredWindows final : public ILayeredWindows {
  public:
    bool updateLayeredWindow(WindowHandle handle, const ArgbPixels& picture) override {
        HWND window = toHwnd(handle);
        if (picture.width <= 0 || picture.height <= 0 || !picture.top) {
            return false;
        }
        const WindowDc screen;
        UniqueMemoryDc memory(screen.get() ? ::CreateCompatibleDC(screen.get()) : nullptr);
        if (!memory || !ensureCanvas(screen.get(), picture.width, picture.height)) {
            return false;
        }
        copyPremultiplied(picture);
        const SelectedObject selected(memory.get(), canvas_.get());
        if (!selected.selected()) {
            return false;
        }
        RECT bounds{};
        ::GetWindowRect(window, &bounds);
        POINT position{bounds.left, bounds.top};
        SIZE size{picture.width, picture.height};
        POINT source{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // GetLastError is not read here: Wine leaves a stale value after a success.
        const bool updated = ::UpdateLayeredWindow(window, nullptr, &position, &size, memory.get(),
                                                   &source, 0, &blend, ULW_ALPHA) != FALSE;
        if (updated && runningUnderWine()) {
            passClicksOutsideVisiblePixels(window, picture);
        }
        return updated;
    }

  private:
    bool ensureCanvas(HDC screen, std::int32_t width, std::int32_t height) {
        if (canvas_ && width == width_ && height == height_) {
            return true;
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down, as our rows are
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        canvas_.reset(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(canvas_ ? bits : nullptr);
        width_ = canvas_ ? width : 0;
        height_ = canvas_ ? height : 0;
        return canvas_ != nullptr;
    }

    void copyPremultiplied(const ArgbPixels& picture) {
        ::GdiFlush();
        for (std::int32_t y = 0; y < picture.height; ++y) {
            const std::uint32_t* in = picture.row(y);
            std::uint32_t* out = bits_ + std::size_t(y) * std::size_t(width_);
            for (std::int32_t x = 0; x < picture.width; ++x) {
                out[x] = premultiplied(in[x]);
            }
        }
    }

    // The region is set again only when the visible pixels changed shape.
    void passClicksOutsideVisiblePixels(HWND window, const ArgbPixels& picture) {
        std::vector<Rect> rects = opaqueRects(picture);
        if (window == regionWindow_ && rects == regionRects_) {
            return;
        }
        UniqueRegion region = regionOf(rects);
        if (!region && !rects.empty()) {
            return;
        }
        if (!region) {
            // No visible pixel at all: an empty region takes no click.
            region.reset(::CreateRectRgn(0, 0, 0, 0));
        }
        // The window owns the region once it is set.
        if (::SetWindowRgn(window, region.get(), FALSE)) {
            region.release();
            regionWindow_ = window;
            regionRects_ = std::move(rects);
        }
    }

    UniqueBitmap canvas_;
    std::uint32_t* bits_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    HWND regionWindow_ = nullptr;
    std::vector<Rect> regionRects_;
};

}  // namespace

bool runningUnderWine() {
    static const bool wine = [] {
        HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

std::unique_ptr<ILayeredWindows> makeLayeredWindows() {
    return std::make_unique<LayeredWindows>();
}

}  // namespace guide::platform::win32
