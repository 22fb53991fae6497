#include "image/gdiplus/internal.h"

#include <atomic>

namespace guide::image::gfx::gdiplus {
namespace {

std::atomic<int> liveObjects{0};
std::atomic<bool> exiting{false};
ULONG_PTR token = 0;

void shutdown() {
    if (token != 0) {
        Gdiplus::GdiplusShutdown(token);
        token = 0;
    }
}

struct Session {
    Session() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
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
    ++liveObjects;
}

void objectReleased() {
    if (--liveObjects == 0 && exiting) {
        shutdown();
    }
}

std::wstring toWide(std::string_view internal) {
    if (internal.empty()) {
        return {};
    }
    int n = MultiByteToWideChar(CP_ACP, 0, internal.data(), int(internal.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, internal.data(), int(internal.size()), out.data(), n);
    return out;
}

}  // namespace guide::image::gfx::gdiplus
