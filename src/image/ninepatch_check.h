// What keeps a picture from being the nine-patch the overlay draws it as, said in words for the
// person who drew it. The rules are those of the analysis (ninepatch.cpp): a PNG whose top-left
// pixel is clear; solid pixels of the top row and the left column mark what stretches, solid
// pixels of the bottom row and the right column the content area; alpha alone decides.
#pragma once

#include <string>
#include <vector>

#include "image/gfx.h"

namespace guide::image {

struct TNinePatchNeeds {
    // States stacked from top to bottom (buttons: 3, the scroll bar's parts: their own count).
    int blocks = 1;
    // Whether the picture must mark a content area (a message box: its title and text go
    // there; a button: its caption).
    bool content = true;
};

// Every fault found, each a sentence; none for a sound nine-patch.
std::vector<std::string> ninePatchFaults(const gfx::Bitmap& picture, const TNinePatchNeeds& needs);

}  // namespace guide::image
