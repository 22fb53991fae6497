// The form library's side of the picture class on Windows: its bitmaps are HBITMAP handles with
// an optional palette, and the clipboard carries them as CF_BITMAP.
#include "image/gdipimage.h"
#include "image/gdiplus/internal.h"

namespace guide::image {
namespace {

namespace gp = gfx::gdiplus::gp;

std::unique_ptr<gfx::Bitmap> fromHandles(std::uintptr_t bitmap, std::uintptr_t palette) {
    gfx::gdiplus::objectCreated();
    Gdiplus::GpBitmap* native = nullptr;
    const Gdiplus::GpStatus status = gp::GdipCreateBitmapFromHBITMAP(
        reinterpret_cast<HBITMAP>(bitmap), reinterpret_cast<HPALETTE>(palette), &native);
    gfx::gdiplus::GdipBitmapPtr owner(native);
    std::unique_ptr<gfx::Bitmap> result;
    if (status == Gdiplus::Ok && owner) {
        result =
            std::make_unique<gfx::gdiplus::GdipBitmap>(std::move(owner), gfx::RawFormat::MemoryBmp);
    }
    gfx::gdiplus::objectReleased();
    return result;
}

// The depth of a form-library bitmap for the origin image's pixel format. Indexed formats get
// 24 bits: the palette of the picture is not carried over.
WORD bitsFor(const gfx::Bitmap* origin) {
    switch (origin ? origin->pixelFormat() : gfx::PixelFormat::Unknown) {
        case gfx::PixelFormat::Rgb555:
        case gfx::PixelFormat::Rgb565:
        case gfx::PixelFormat::Argb1555:
            return 16;
        case gfx::PixelFormat::Rgb32:
        case gfx::PixelFormat::Argb32:
        case gfx::PixelFormat::Pargb32:
            return 32;
        default:
            return 24;
    }
}

// A device-independent bitmap of the size and depth, drawn into by draw(dc); null when no device
// context can be had for the drawing.
template <typename Draw>
HBITMAP makeBitmap(std::int32_t width, std::int32_t height, WORD bits, Draw draw) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    platform::win32::UniqueBitmap bitmap(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    platform::win32::UniqueMemoryDc dc(bitmap ? CreateCompatibleDC(nullptr) : nullptr);
    if (!dc) {
        return nullptr;
    }
    {
        const platform::win32::SelectedObject selected(dc.get(), bitmap.get());
        draw(reinterpret_cast<std::uintptr_t>(dc.get()));
    }
    return bitmap.release();
}

}  // namespace

void TGdipImage::LoadFromClipboardFormat(std::uint16_t format, std::uintptr_t data,
                                         std::uintptr_t palette) {
    if (format != CF_BITMAP || data == 0) {
        throw EImageError("Unsupported clipboard format");
    }
    auto bitmap = fromHandles(data, palette);
    SetOriginImage(bitmap.get());
}

void TGdipImage::SaveToClipboardFormat(std::uint16_t& format, std::uintptr_t& data,
                                       std::uintptr_t& palette) {
    format = CF_BITMAP;
    palette = 0;
    data = 0;
    const gfx::Bitmap* origin = OriginImage();
    if (!origin) {
        return;
    }
    HBITMAP bitmap = makeBitmap(origin->width(), origin->height(), 32, [&](std::uintptr_t dc) {
        if (auto surface = gfx::Surface::onDeviceContext(dc)) {
            surface->drawImageAt(*origin, 0, 0);
        }
    });
    data = reinterpret_cast<std::uintptr_t>(bitmap);
}

void TGdipImage::AssignBitmap(std::uintptr_t bitmap, std::uintptr_t palette) {
    auto picture = fromHandles(bitmap, palette);
    SetOriginImage(picture.get());
    if (OnChange) {
        OnChange(*this);
    }
}

std::uintptr_t TGdipImage::AssignToBitmap() {
    std::int32_t width = std::max(GetWidth(), 1);
    std::int32_t height = std::max(GetHeight(), 1);
    HBITMAP bitmap = makeBitmap(width, height, bitsFor(OriginImage()), [&](std::uintptr_t dc) {
        if (auto surface = gfx::Surface::onDeviceContext(dc)) {
            Draw(*surface, {0, 0, GetWidth(), GetHeight()});
        }
    });
    if (OnChange) {
        OnChange(*this);
    }
    return reinterpret_cast<std::uintptr_t>(bitmap);
}

}  // namespace guide::image
