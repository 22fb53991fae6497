// The composed overlay in a real layered window over a coloured window: what the screen shows
// (the dimmed frame, the clear hole, the message box) and where clicks go. Under Wine the
// window's region lets clicks through where Windows lets them through by alpha.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "navigation/overlay/scenes.h"
#include "platform/win32/layered_window.h"

namespace guide::navigation {
namespace {

namespace gfx = image::gfx;

constexpr COLORREF kUnderneath = RGB(0, 128, 255);

// Which window the mouse pressed last.
HWND lastPressed = nullptr;

LRESULT CALLBACK recordPress(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) {
        lastPressed = window;
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

const char* windowClass(const char* name, HBRUSH background) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordPress;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
    return name;
}

void pumpFor(DWORD milliseconds) {
    const DWORD end = ::GetTickCount() + milliseconds;
    while (std::int32_t(end - ::GetTickCount()) > 0) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    }
}

class Window {
  public:
    Window(const char* className, DWORD exStyle, int width, int height)
        : window_(::CreateWindowExA(exStyle, className, "", WS_POPUP, 0, 0, width, height, nullptr,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr)) {}
    ~Window() { ::DestroyWindow(window_); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    HWND get() const { return window_; }

  private:
    HWND window_;
};

struct Shot {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    std::uint32_t at(std::int32_t x, std::int32_t y) const {
        return pixels[std::size_t(y) * width + x] & 0xFFFFFF;
    }
};

// What the screen shows, as the compositor blended it.
Shot screenshot(std::int32_t width, std::int32_t height) {
    Shot shot{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ::GdiFlush();
    std::copy_n(static_cast<const std::uint32_t*>(bits), shot.pixels.size(), shot.pixels.begin());
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return shot;
}

void savePng(const Shot& shot, const std::string& file) {
    std::vector<std::uint32_t> opaque(shot.pixels.size());
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        opaque[i] = shot.pixels[i] | 0xFF000000u;
    }
    auto bitmap = gfx::Bitmap::fromPixels(shot.width, shot.height, opaque.data());
    if (auto png = bitmap ? bitmap->encode(gfx::RawFormat::Png) : std::nullopt) {
        std::ofstream(file, std::ios::binary) << *png;
    }
}

void expectColourNear(std::uint32_t actual, std::uint32_t expected, int tolerance,
                      const char* what) {
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(int(actual >> shift & 0xFF), int(expected >> shift & 0xFF), tolerance)
            << what << std::hex << ": 0x" << actual << " against 0x" << expected;
    }
}

class LayeredWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.CanvasWidth = kWidth;
        scene.CanvasHeight = kHeight;
        scene.FrameRect = {0, 0, kWidth, kHeight - 60};
        canvas = scene.redraw();
        ASSERT_NE(canvas, nullptr);
        ::ShowWindow(underneath.get(), SW_SHOWNOACTIVATE);
        ::SetWindowPos(overlay.get(), HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ASSERT_TRUE(updateLayered());
        pumpFor(300);
    }

    bool updateLayered() {
        std::vector<std::uint32_t> rows;
        auto lock = canvas->lockPixels();
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                rows.push_back(lock->at(x, y));
            }
        }
        const platform::ArgbPixels picture{kWidth, kHeight, rows.data(), kWidth * 4};
        return layered->updateLayeredWindow(reinterpret_cast<platform::WindowHandle>(overlay.get()),
                                            picture);
    }

    POINT holeCentre() const {
        const platform::Box& t = scene.TargetRect;
        return {t.x + t.width / 2, t.y + t.height / 2};
    }
    POINT boxMiddle() const {
        const platform::Box& box = scene.Redraw.messageBox().Rect;
        return {box.x + box.width / 2, box.y + box.height / 2};
    }

    static constexpr std::int32_t kWidth = 800;
    static constexpr std::int32_t kHeight = 600;
    testing::TSceneFixture scene;
    const gfx::Bitmap* canvas = nullptr;
    std::unique_ptr<platform::ILayeredWindows> layered = platform::win32::makeLayeredWindows();
    Window underneath{windowClass("GuideUnderneath", ::CreateSolidBrush(kUnderneath)), 0, kWidth,
                      kHeight};
    Window overlay{windowClass("GuideOverlayUnderTest", nullptr),
                   WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kWidth, kHeight};
};

bool closeTo(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(int(actual >> shift & 0xFF) - int(expected >> shift & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

TEST_F(LayeredWindowTest, TheScreenShowsTheDimmedFrameTheClearHoleAndTheMessageBox) {
    // The mask (0x111827 at 110 of 255) over the blue window.
    auto blend = [](int over, int under) { return (over * 110 + under * 145 + 127) / 255; };
    const std::uint32_t dimmed =
        std::uint32_t(blend(0x11, 0) << 16 | blend(0x18, 128) << 8 | blend(0x27, 255));
    // The compositor may show the new picture a few frames late.
    Shot shot = screenshot(kWidth, kHeight);
    for (int attempt = 0; attempt < 10 && !closeTo(shot.at(700, 40), dimmed, 6); ++attempt) {
        pumpFor(100);
        shot = screenshot(kWidth, kHeight);
    }
    savePng(shot, "../../overlay-screenshot-" GUIDE_PROCESSOR ".png");
    expectColourNear(shot.at(700, 40), dimmed, 6, "dimmed frame");
    const POINT hole = holeCentre();
    expectColourNear(shot.at(hole.x, hole.y), 0x0080FF, 3, "hole");
    const POINT box = boxMiddle();
    expectColourNear(shot.at(box.x, box.y), 0xFFFFFF, 3, "message box");
    // Below the frame nothing is drawn.
    expectColourNear(shot.at(400, kHeight - 20), 0x0080FF, 3, "outside the frame");
}

TEST_F(LayeredWindowTest, ClicksInTheHoleAndOutsideTheFrameReachTheWindowUnderneath) {
    struct Case {
        const char* where;
        POINT point;
        HWND expected;
    };
    const Case cases[] = {
        {"in the hole", holeCentre(), underneath.get()},
        {"outside the frame", {400, kHeight - 20}, underneath.get()},
        {"on the message box", boxMiddle(), overlay.get()},
        {"on the mask", {700, 40}, overlay.get()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(::WindowFromPoint(c.point), c.expected) << c.where;
        lastPressed = nullptr;
        ::SetCursorPos(c.point.x, c.point.y);
        pumpFor(50);
        ::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        ::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        pumpFor(150);
        EXPECT_EQ(lastPressed, c.expected) << c.where;
    }
}

}  // namespace
}  // namespace guide::navigation
