#include "desktop_look.h"

// The lean Windows headers leave out what GDI+ needs.
#include <objidl.h>

#include <gdiplus.h>

#include <cwchar>
#include <iterator>
#include <memory>

namespace fake_shell {

namespace {

using namespace Gdiplus;

// Icons are drawn on a 48-unit square and scaled to the size asked for.
constexpr REAL kUnits = 48.0f;

enum Icon { kComputer, kRecycleBin, kNetwork, kControlPanel, kDocument, kIconCount };

Color rgb(BYTE r, BYTE g, BYTE b, BYTE a = 255) {
    return Color(a, r, g, b);
}

void addRoundRect(GraphicsPath& path, REAL x, REAL y, REAL w, REAL h, REAL r) {
    const REAL d = r * 2;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.CloseFigure();
}

void fillRoundRect(Graphics& g, const Brush& brush, REAL x, REAL y, REAL w, REAL h, REAL r) {
    GraphicsPath path;
    addRoundRect(path, x, y, w, h, r);
    g.FillPath(&brush, &path);
}

// A soft shadow under each picture, as desktop icons have.
void drawShadow(Graphics& g, REAL x, REAL y, REAL w, REAL h) {
    SolidBrush shadow(rgb(0, 0, 0, 45));
    g.FillEllipse(&shadow, x, y, w, h);
}

void drawComputer(Graphics& g) {
    drawShadow(g, 10, 40, 28, 6);
    SolidBrush stand(rgb(150, 160, 172));
    Point foot[] = {Point(20, 34), Point(28, 34), Point(30, 41), Point(18, 41)};
    g.FillPolygon(&stand, foot, 4);
    fillRoundRect(g, SolidBrush(rgb(120, 130, 142)), 13, 40, 22, 3, 1.5f);
    fillRoundRect(g, SolidBrush(rgb(40, 52, 66)), 3, 6, 42, 30, 3);
    LinearGradientBrush screen(PointF(5, 8), PointF(43, 34), rgb(92, 200, 250), rgb(22, 110, 210));
    g.FillRectangle(&screen, 6, 9, 36, 24);
    // A light window on the screen.
    fillRoundRect(g, SolidBrush(rgb(255, 255, 255, 200)), 11, 13, 18, 12, 1.5f);
    SolidBrush bar(rgb(22, 110, 210, 200));
    g.FillRectangle(&bar, 11, 13, 18, 3);
}

void drawRecycleBin(Graphics& g) {
    drawShadow(g, 10, 41, 28, 6);
    LinearGradientBrush body(PointF(10, 0), PointF(38, 0), rgb(214, 224, 234), rgb(160, 176, 192));
    Point bin[] = {Point(11, 14), Point(37, 14), Point(34, 43), Point(14, 43)};
    g.FillPolygon(&body, bin, 4);
    Pen rib(rgb(120, 138, 156), 1.6f);
    for (REAL x : {18.0f, 24.0f, 30.0f}) {
        g.DrawLine(&rib, x, 18.0f, x + (x - 24.0f) * 0.1f, 39.0f);
    }
    fillRoundRect(g, SolidBrush(rgb(110, 128, 146)), 8, 9, 32, 5, 2);
    fillRoundRect(g, SolidBrush(rgb(110, 128, 146)), 19, 6, 10, 4, 1.5f);
}

void drawNetwork(Graphics& g) {
    drawShadow(g, 8, 40, 32, 6);
    LinearGradientBrush globe(PointF(8, 6), PointF(40, 40), rgb(110, 210, 255), rgb(20, 100, 190));
    g.FillEllipse(&globe, 7, 5, 34, 34);
    Pen line(rgb(255, 255, 255, 170), 1.5f);
    g.DrawEllipse(&line, 15.0f, 5.0f, 18.0f, 34.0f);
    g.DrawLine(&line, 24.0f, 5.0f, 24.0f, 39.0f);
    g.DrawLine(&line, 7.0f, 22.0f, 41.0f, 22.0f);
    g.DrawArc(&line, 9.0f, 8.0f, 30.0f, 10.0f, 20.0f, 140.0f);
    g.DrawArc(&line, 9.0f, 26.0f, 30.0f, 10.0f, 200.0f, 140.0f);
    // A small computer in front of the globe.
    fillRoundRect(g, SolidBrush(rgb(40, 52, 66)), 26, 28, 18, 13, 2);
    SolidBrush screen(rgb(120, 220, 160));
    g.FillRectangle(&screen, 28, 30, 14, 9);
    SolidBrush foot(rgb(120, 130, 142));
    g.FillRectangle(&foot, 31, 41, 8, 3);
}

void drawControlPanel(Graphics& g) {
    drawShadow(g, 8, 40, 32, 6);
    LinearGradientBrush panel(PointF(0, 6), PointF(0, 42), rgb(250, 250, 252), rgb(212, 220, 230));
    fillRoundRect(g, panel, 6, 6, 36, 36, 5);
    Pen edge(rgb(150, 162, 176), 1.2f);
    GraphicsPath outline;
    addRoundRect(outline, 6, 6, 36, 36, 5);
    g.DrawPath(&edge, &outline);
    const Color knobs[] = {rgb(235, 87, 87), rgb(46, 170, 90), rgb(47, 128, 237)};
    const REAL knobX[] = {28, 16, 24};
    SolidBrush track(rgb(150, 162, 176));
    for (int i = 0; i < 3; ++i) {
        const REAL y = 14.0f + static_cast<REAL>(i) * 10.0f;
        g.FillRectangle(&track, 12.0f, y, 24.0f, 2.0f);
        SolidBrush knob(knobs[i]);
        g.FillEllipse(&knob, knobX[i] - 3.5f, y - 2.5f, 7.0f, 7.0f);
    }
}

void drawDocument(Graphics& g) {
    drawShadow(g, 12, 41, 24, 5);
    Point page[] = {Point(12, 5), Point(29, 5), Point(37, 13), Point(37, 43), Point(12, 43)};
    SolidBrush paper(rgb(252, 252, 252));
    g.FillPolygon(&paper, page, 5);
    Point fold[] = {Point(29, 5), Point(37, 13), Point(29, 13)};
    SolidBrush folded(rgb(200, 208, 218));
    g.FillPolygon(&folded, fold, 3);
    Pen text(rgb(140, 152, 166), 1.5f);
    for (int i = 0; i < 5; ++i) {
        const REAL y = 19.0f + static_cast<REAL>(i) * 4.5f;
        g.DrawLine(&text, 16.0f, y, i == 4 ? 26.0f : 33.0f, y);
    }
}

void drawIcon(Graphics& g, int icon) {
    switch (icon) {
        case kComputer:
            return drawComputer(g);
        case kRecycleBin:
            return drawRecycleBin(g);
        case kNetwork:
            return drawNetwork(g);
        case kControlPanel:
            return drawControlPanel(g);
        default:
            return drawDocument(g);
    }
}

HICON iconPicture(int icon, int size) {
    Bitmap picture(size, size, PixelFormat32bppARGB);
    Graphics g(&picture);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.Clear(Color(0, 0, 0, 0));
    g.ScaleTransform(static_cast<REAL>(size) / kUnits, static_cast<REAL>(size) / kUnits);
    drawIcon(g, icon);
    HICON handle = nullptr;
    picture.GetHICON(&handle);
    return handle;
}

// A bar along the bottom as desktops have: a start button, a few pinned programs and a clock,
// each length at the scale (at 96 DPI the factor is exactly 1, so the bar is drawn as it always
// was).
void drawTaskbar(Graphics& g, int width, int height, REAL scale) {
    const auto at = [scale](REAL at96) { return at96 * scale; };
    const REAL bar = at(40);
    const REAL top = static_cast<REAL>(height) - bar;
    SolidBrush barBrush(rgb(12, 18, 30, 230));
    g.FillRectangle(&barBrush, 0.0f, top, static_cast<REAL>(width), bar);
    LinearGradientBrush start(PointF(at(8), top + at(6)), PointF(at(36), top + at(34)),
                              rgb(80, 190, 255), rgb(30, 110, 210));
    fillRoundRect(g, start, at(8), top + at(6), at(28), at(28), at(6));
    SolidBrush mark(rgb(255, 255, 255, 230));
    g.FillEllipse(&mark, at(16), top + at(14), at(12), at(12));
    const Color pinned[] = {rgb(250, 196, 60), rgb(70, 160, 240), rgb(90, 200, 120)};
    for (int i = 0; i < 3; ++i) {
        SolidBrush program(pinned[i]);
        fillRoundRect(g, program, at(56.0f + static_cast<REAL>(i) * 40.0f), top + at(9), at(22),
                      at(22), at(5));
    }
    FontFamily family(L"DejaVu Sans");
    Font clock(&family, at(12), FontStyleRegular, UnitPixel);
    if (clock.GetLastStatus() == Ok) {
        SolidBrush text(rgb(235, 240, 248));
        StringFormat right;
        right.SetAlignment(StringAlignmentFar);
        const RectF place(static_cast<REAL>(width) - at(120), top + at(4), at(108), at(34));
        // The time the picture is drawn, as a desktop's clock shows it.
        SYSTEMTIME now{};
        ::GetLocalTime(&now);
        wchar_t shown[32];
        std::swprintf(shown, std::size(shown), L"%02u:%02u\n%04u/%02u/%02u", unsigned{now.wHour},
                      unsigned{now.wMinute}, unsigned{now.wYear}, unsigned{now.wMonth},
                      unsigned{now.wDay});
        g.DrawString(shown, -1, &clock, place, &right, &text);
    }
}

// A calm diagonal gradient from deep blue to teal with two soft glows, and the taskbar.
HBITMAP wallpaperPicture(int width, int height, REAL scale) {
    Bitmap picture(width, height, PixelFormat32bppARGB);
    Graphics g(&picture);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    LinearGradientBrush sky(Point(0, 0), Point(width, height), rgb(16, 42, 92), rgb(18, 138, 150));
    g.FillRectangle(&sky, 0, 0, width, height);
    const struct {
        REAL x, y, r;
        Color centre;
    } glows[] = {{0.72f, 0.30f, 0.45f, rgb(120, 200, 255, 90)},
                 {0.25f, 0.85f, 0.35f, rgb(120, 255, 210, 60)}};
    for (const auto& glow : glows) {
        const REAL r = glow.r * static_cast<REAL>(width);
        GraphicsPath circle;
        circle.AddEllipse(glow.x * static_cast<REAL>(width) - r,
                          glow.y * static_cast<REAL>(height) - r, 2 * r, 2 * r);
        PathGradientBrush light(&circle);
        light.SetCenterColor(glow.centre);
        Color rim = rgb(0, 0, 0, 0);
        int count = 1;
        light.SetSurroundColors(&rim, &count);
        g.FillPath(&light, &circle);
    }
    drawTaskbar(g, width, height, scale);
    HBITMAP handle = nullptr;
    picture.GetHBITMAP(Color(255, 0, 0, 0), &handle);
    return handle;
}

struct Wallpaper {
    WNDPROC listViewProcedure = nullptr;
    HBITMAP picture = nullptr;
    SIZE size{};
    REAL scale = 1.0f;
};
Wallpaper wallpaper;

void paintWallpaper(HWND window, HDC dc) {
    RECT client{};
    ::GetClientRect(window, &client);
    if (!wallpaper.picture || wallpaper.size.cx != client.right ||
        wallpaper.size.cy != client.bottom) {
        if (wallpaper.picture) {
            ::DeleteObject(wallpaper.picture);
        }
        wallpaper.picture = wallpaperPicture(client.right, client.bottom, wallpaper.scale);
        wallpaper.size = SIZE{client.right, client.bottom};
    }
    const HDC source = ::CreateCompatibleDC(dc);
    const HGDIOBJ old = ::SelectObject(source, wallpaper.picture);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

LRESULT CALLBACK listViewWithWallpaper(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        paintWallpaper(window, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    if (msg == WM_DESTROY && wallpaper.picture) {
        ::DeleteObject(wallpaper.picture);
        wallpaper.picture = nullptr;
    }
    return ::CallWindowProcA(wallpaper.listViewProcedure, window, msg, wParam, lParam);
}

}  // namespace

GdiplusSession::GdiplusSession() {
    GdiplusStartupInput input;
    if (GdiplusStartup(&token_, &input, nullptr) != Ok) {
        token_ = 0;
    }
}

GdiplusSession::~GdiplusSession() {
    if (token_) {
        GdiplusShutdown(token_);
    }
}

HIMAGELIST makeDesktopIcons(int size) {
    const HIMAGELIST icons = ::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kIconCount, 1);
    if (!icons) {
        return nullptr;
    }
    for (int icon = 0; icon < kIconCount; ++icon) {
        HICON picture = iconPicture(icon, size);
        ::ImageList_AddIcon(icons, picture ? picture : ::LoadIconA(nullptr, IDI_APPLICATION));
        if (picture) {
            ::DestroyIcon(picture);
        }
    }
    return icons;
}

int iconFor(const std::wstring& caption) {
    static const struct {
        const wchar_t* caption;
        Icon icon;
    } known[] = {
        {L"此电脑", kComputer},   {L"计算机", kComputer},        {L"Computer", kComputer},
        {L"回收站", kRecycleBin}, {L"Recycle Bin", kRecycleBin}, {L"网络", kNetwork},
        {L"Network", kNetwork},   {L"控制面板", kControlPanel},  {L"Control Panel", kControlPanel}};
    for (const auto& entry : known) {
        if (caption == entry.caption) {
            return entry.icon;
        }
    }
    return kDocument;
}

Scale Scale::ofScreen() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) {
        ::ReleaseDC(nullptr, screen);
    }
    return Scale(dpi > 0 ? dpi : 96);
}

void paintWallpaperBehind(HWND listView, Scale scale) {
    wallpaper.scale = scale.factor();
    wallpaper.listViewProcedure = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        listView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listViewWithWallpaper)));
}

}  // namespace fake_shell
