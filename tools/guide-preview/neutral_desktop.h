// The desktop the preview shows a guide on when the author brings no picture of their own: a calm
// gradient, a taskbar along the bottom, and each desktop icon as a rounded tile with its caption.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "image/gfx.h"
#include "platform/text_metrics.h"
#include "preview_options.h"

namespace guide::preview {

// The desktop's measures at 96 DPI: the taskbar's height at the bottom of the screen (the work
// area is the rest), and one icon's cell as a fresh desktop spaces them, from a corner far enough
// in that a frame around the first icon is seen whole.
constexpr std::int32_t kTaskbarHeight = 40;
constexpr std::int32_t kIconCellWidth = 76;
constexpr std::int32_t kIconCellHeight = 86;
constexpr std::int32_t kIconRowStep = 100;
constexpr std::int32_t kIconColumnStep = 90;
constexpr std::int32_t kIconOrigin = 10;

// Those measures at a display's DPI: a shell that knows the scale draws its taskbar, icons and
// captions that much larger, and reports its icons where it draws them.
struct TDesktopMetrics {
    std::int32_t Dpi = 96;
    std::int32_t TaskbarHeight = kTaskbarHeight;
    std::int32_t IconCellWidth = kIconCellWidth;
    std::int32_t IconCellHeight = kIconCellHeight;
    std::int32_t IconRowStep = kIconRowStep;
    std::int32_t IconColumnStep = kIconColumnStep;
    std::int32_t IconOrigin = kIconOrigin;

    static TDesktopMetrics atDpi(std::int32_t dpi);
    std::int32_t length(std::int32_t pixelsAt96) const;
};

// The icons the author placed, then each other caption in a column from the top-left corner of
// the work area, continued in the next column when the column is full. A caption the author
// placed is not placed again; the author's places are screen pixels and stay as given.
std::vector<TIconPlacement> layOutIcons(const std::vector<std::string>& captions,
                                        const std::vector<TIconPlacement>& placed,
                                        TScreenSize screen, const TDesktopMetrics& desktop);

// The neutral desktop of the size, with the icons drawn where they stand.
std::unique_ptr<image::gfx::Bitmap> drawNeutralDesktop(TScreenSize screen,
                                                       const std::vector<TIconPlacement>& icons,
                                                       platform::ITextMetrics& metrics,
                                                       const TDesktopMetrics& desktop);

}  // namespace guide::preview
