// The pixels of a picture that take the mouse, as rectangles: every pixel whose alpha is above 0.
// Rows with the same runs share one rectangle per run, so a dimmed frame with a hole and a box
// needs a handful of rectangles rather than one per row.
#pragma once

#include <utility>
#include <vector>

#include "platform/layered_window.h"

namespace guide::platform {

inline std::vector<Rect> opaqueRects(const ArgbPixels& picture) {
    std::vector<Rect> done;
    std::vector<Rect> open;  // the runs of the rows just above, still growing downwards
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    auto close = [&](std::int32_t bottom) {
        for (Rect& rect : open) {
            rect.bottom = bottom;
            done.push_back(rect);
        }
        open.clear();
    };
    for (std::int32_t y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.row(y);
        runs.clear();
        for (std::int32_t x = 0; x < picture.width;) {
            while (x < picture.width && row[x] >> 24 == 0) {
                ++x;
            }
            const std::int32_t start = x;
            while (x < picture.width && row[x] >> 24 != 0) {
                ++x;
            }
            if (x > start) {
                runs.emplace_back(start, x);
            }
        }
        bool same = runs.size() == open.size();
        for (std::size_t i = 0; same && i < runs.size(); ++i) {
            same = open[i].left == runs[i].first && open[i].right == runs[i].second;
        }
        if (!same) {
            close(y);
            for (const auto& [left, right] : runs) {
                open.push_back(Rect{left, y, right, y + 1});
            }
        }
    }
    close(picture.height);
    return done;
}

}  // namespace guide::platform
