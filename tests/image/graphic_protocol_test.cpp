// The form library's side of the picture class: bitmap handles, the clipboard format and device
// contexts on Windows; elsewhere the same calls say plainly that they are not available.
#include <gtest/gtest.h>

#include "fixture.h"

namespace guide::image::test {
namespace {

#ifdef _WIN32

struct Dib {
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;
    Dib(int w, int h) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* p = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<std::uint32_t*>(p);
    }
    ~Dib() { DeleteObject(bitmap); }
};

TEST(GraphicProtocol, BitmapHandlesBothWays) {
    TGdipImage picture;
    loadRows(picture, filled(12, 10, 'r'));  // plain: 11 × 9 drawn
    HBITMAP made = reinterpret_cast<HBITMAP>(picture.AssignToBitmap());
    ASSERT_NE(made, nullptr);
    BITMAP info{};
    GetObject(made, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, picture.GetWidth());
    EXPECT_EQ(info.bmHeight, picture.GetHeight());
    EXPECT_EQ(info.bmBitsPixel, 32);
    TGdipImage back;
    int changes = 0;
    back.OnChange = [&](TGdipImage&) { ++changes; };
    back.AssignBitmap(reinterpret_cast<std::uintptr_t>(made), 0);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(back.OriginImage(), nullptr);
    EXPECT_EQ(back.OriginImage()->width(), picture.GetWidth());
    EXPECT_EQ(back.OriginImage()->pixel(2, 2).value_or(0) & 0xFFFFFF, 0xFF0000u);
    DeleteObject(made);
}

TEST(GraphicProtocol, ClipboardFormat) {
    TGdipImage picture;
    loadRows(picture, filled(8, 6, 'b'));
    std::uint16_t format = 0;
    std::uintptr_t data = 0, palette = 0;
    picture.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, CF_BITMAP);
    ASSERT_NE(data, 0u);
    TGdipImage pasted;
    pasted.LoadFromClipboardFormat(format, data, palette);
    ASSERT_NE(pasted.OriginImage(), nullptr);
    EXPECT_EQ(pasted.OriginImage()->width(), 8);
    EXPECT_EQ(pasted.OriginImage()->pixel(3, 3).value_or(0) & 0xFFFFFF, 0x0000FFu);
    DeleteObject(reinterpret_cast<HBITMAP>(data));
    EXPECT_THROW(pasted.LoadFromClipboardFormat(CF_TEXT, 1, 0), EImageError);
}

TEST(GraphicProtocol, DrawsOnADeviceContext) {
    TGdipImage picture;
    loadRows(picture, twelveByTwelve());
    Dib dib(40, 40);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib.bitmap);
    platform::Rect content;
    picture.DrawTo(reinterpret_cast<std::uintptr_t>(dc), platform::Rect{10, 10, 19, 19}, content);
    GdiFlush();
    EXPECT_EQ(content, (platform::Rect{3, 3, 9, 9}));
    // The rendered image's top-left pixel (origin pixel 1, 1) lands at (10, 10).
    EXPECT_EQ(dib.bits[10 * 40 + 10] & 0xFFFFFF,
              picture.OriginImage()->pixel(1, 1).value_or(0) & 0xFFFFFF);
    EXPECT_EQ(dib.bits[5 * 40 + 5], 0u);
    SelectObject(dc, old);
    DeleteDC(dc);
}

#else

TEST(GraphicProtocol, NotAvailableHere) {
    TGdipImage picture;
    loadRows(picture, twelveByTwelve());
    std::uint16_t format = 0;
    std::uintptr_t data = 0, palette = 0;
    EXPECT_THROW(picture.SaveToClipboardFormat(format, data, palette), EImageError);
    EXPECT_THROW(picture.LoadFromClipboardFormat(2, 1, 0), EImageError);
    EXPECT_THROW(picture.AssignBitmap(1, 0), EImageError);
    EXPECT_THROW(picture.AssignToBitmap(), EImageError);
    EXPECT_THROW(picture.DrawTo(std::uintptr_t(1)), EImageError);
}

#endif

}  // namespace
}  // namespace guide::image::test
