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

// The icons' pictures at the size given; the caption decides which one an item shows.
HIMAGELIST makeDesktopIcons(int size);
int iconFor(const std::wstring& caption);

// Paints the wallpaper under the list view's items instead of its plain background colour.
void paintWallpaperBehind(HWND listView);

}  // namespace fake_shell
