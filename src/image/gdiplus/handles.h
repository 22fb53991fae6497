// Owners of GDI+ objects of the flat API, for the picture code that draws and measures with GDI+.
// Every object is released by its owner's destructor, on every path.
#pragma once

#include <windows.h>
// The build leaves out the OLE headers that GDI+ needs (WIN32_LEAN_AND_MEAN).
#include <ole2.h>
// GDI+ itself last.
#include <gdiplus.h>

#include <memory>

namespace guide::image::gfx::gdiplus {

template <class Object, auto Release>
struct GdiplusDeleter {
    void operator()(Object* object) const noexcept {
        if (object != nullptr) {
            Release(object);
        }
    }
};
template <class Object, auto Release>
using GdiplusOwner = std::unique_ptr<Object, GdiplusDeleter<Object, Release>>;

namespace flat = Gdiplus::DllExports;
using GdipBitmapPtr = GdiplusOwner<Gdiplus::GpBitmap, flat::GdipDisposeImage>;
using GdipGraphicsPtr = GdiplusOwner<Gdiplus::GpGraphics, flat::GdipDeleteGraphics>;
using GdipAttributesPtr =
    GdiplusOwner<Gdiplus::GpImageAttributes, flat::GdipDisposeImageAttributes>;
using GdipFontFamilyPtr = GdiplusOwner<Gdiplus::GpFontFamily, flat::GdipDeleteFontFamily>;
using GdipStringFormatPtr = GdiplusOwner<Gdiplus::GpStringFormat, flat::GdipDeleteStringFormat>;
using GdipPathPtr = GdiplusOwner<Gdiplus::GpPath, flat::GdipDeletePath>;
using GdipBrushPtr = GdiplusOwner<Gdiplus::GpBrush, flat::GdipDeleteBrush>;
using GdipMatrixPtr = GdiplusOwner<Gdiplus::GpMatrix, flat::GdipDeleteMatrix>;

}  // namespace guide::image::gfx::gdiplus
