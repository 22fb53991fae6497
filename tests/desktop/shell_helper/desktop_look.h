// How the helper's desktop looks: a wallpaper behind the icons and a picture for each of the
// usual desktop icons, drawn with GDI+ so that screenshots of a guide look like a real desktop.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace fake_shell {

// Starts GDI+ for the helper's lifetime; without it the desktop stays plain.
class GdiplusSession {
  public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool started() const { return token_ != 0; }

  private:
    ULONG_PTR token_ = 0;
};

// The display's scale as this DPI-aware helper lays its desktop out: a shell draws its icons,
// their spacing and their captions larger on a larger scale, so that what it reports in its
// pixels is what it shows.
class Scale {
  public:
    // The screen's, as the system gives it to a DPI-aware program.
    static Scale ofScreen();
    explicit Scale(int dpi) : dpi_(dpi) {}
    // A length given at 96 DPI, at this scale.
    int length(int at96) const { return ::MulDiv(at96, dpi_, 96); }
    float factor() const { return static_cast<float>(dpi_) / 96.0f; }

  private:
    int dpi_;
};

// The icons' pictures at the size given; the caption decides which one an item shows.
HIMAGELIST makeDesktopIcons(int size);
int iconFor(const std::wstring& caption);

// Paints the wallpaper, with its taskbar at the scale, under the list view's items instead of its
// plain background colour.
void paintWallpaperBehind(HWND listView, Scale scale);

}  // namespace fake_shell
