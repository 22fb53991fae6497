#include "image/gdiplus/internal.h"

#include <atomic>

#include "platform/codepage.h"

namespace guide::image::gfx::gdiplus {
namespace {

std::atomic<int> liveObjects{0};
std::atomic<bool> exiting{false};
ULONG_PTR token = 0;

void shutdown() {
    if (token != 0) {
        Gdiplus::GdiplusShutdown(token);
        // Makes a repeated call do nothing.
        token = 0;
    }
}

void startup() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

// Ends the session at exit once the last object is gone.
struct Session {
    ~Session() {
        exiting = true;
        if (liveObjects == 0) {
            shutdown();
        }
    }
};

}  // namespace

void objectCreated() {
    static Session session;
    if (token == 0) {
        startup();
    }
    ++liveObjects;
}

void objectReleased() {
    if (--liveObjects == 0 && exiting) {
        shutdown();
    }
}

}  // namespace guide::image::gfx::gdiplus

namespace guide::image::gfx {

void endSessionWhenIdle() {
    if (gdiplus::liveObjects == 0) {
        gdiplus::shutdown();
    }
}

}  // namespace guide::image::gfx

namespace guide::image::gfx::gdiplus {

std::wstring toWide(std::string_view internal) {
    const std::u16string wide =
        platform::codepage::toUtf16(platform::codepage::internalCodePage(), internal);
    return std::wstring(wide.begin(), wide.end());
}

}  // namespace guide::image::gfx::gdiplus
