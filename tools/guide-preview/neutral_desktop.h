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

// The taskbar's height at the bottom of the screen; the work area is the rest.
constexpr std::int32_t kTaskbarHeight = 40;

// One icon's cell, as a fresh desktop spaces them, from a corner far enough in that a frame
// around the first icon is seen whole.
constexpr std::int32_t kIconCellWidth = 76;
constexpr std::int32_t kIconCellHeight = 86;
constexpr std::int32_t kIconRowStep = 100;
constexpr std::int32_t kIconColumnStep = 90;
constexpr std::int32_t kIconOrigin = 10;

// The icons the author placed, then each other caption in a column from the top-left corner of
// the work area, continued in the next column when the column is full. A caption the author
// placed is not placed again.
std::vector<TIconPlacement> layOutIcons(const std::vector<std::string>& captions,
                                        const std::vector<TIconPlacement>& placed,
                                        TScreenSize screen);

// The neutral desktop of the size, with the icons drawn where they stand.
std::unique_ptr<image::gfx::Bitmap> drawNeutralDesktop(TScreenSize screen,
                                                       const std::vector<TIconPlacement>& icons,
                                                       platform::ITextMetrics& metrics);

}  // namespace guide::preview
