// The command line of guide-preview: the guide, the folder to write into, and where the desktop,
// its icons and the host's control stand.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace guide::preview {

struct TScreenSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TScreenSize&, const TScreenSize&) = default;
};

// A desktop icon the author places: its caption and its rectangle on the screen.
struct TIconPlacement {
    std::string Caption;
    platform::Box Rect;
    friend bool operator==(const TIconPlacement&, const TIconPlacement&) = default;
};

// A control a FindPath names, placed by the author: the path as the guide writes it, and the
// control's rectangle on the screen.
struct TControlPlacement {
    std::string Path;
    platform::Box Rect;
    friend bool operator==(const TControlPlacement&, const TControlPlacement&) = default;
};

struct TPreviewOptions {
    std::string Guide;
    std::string OutDir;
    std::string Background;               // empty: the neutral desktop
    std::optional<TScreenSize> Size;      // none: the background's size, else 1920 × 1080
    std::optional<platform::Box> Target;  // where the controls that steps find by name stand
    std::vector<TIconPlacement> Icons;
    std::vector<TControlPlacement> Controls;  // each --control, in order
    std::string ControlsFile;                 // --controls: a host's saved windows
    std::string Sheet;                        // --sheet: every step on one picture
    std::int32_t Dpi = 96;                    // --dpi: the screen's display scale
    bool Help = false;
};

constexpr const char* kPreviewUsage =
    "usage: guide-preview GUIDE.xml --out DIR [--background PNG] [--size WxH] [--dpi N]\n"
    "                     [--target X,Y,W,H] [--icon CAPTION=X,Y,W,H ...]\n"
    "                     [--control PATH=X,Y,W,H ...] [--controls FILE] [--sheet PNG]\n";

// What --help adds to the usage.
constexpr const char* kPreviewHelp =
    "Writes one picture per step of the guide into DIR (01-<StepID>.png, ...): the overlay\n"
    "as a user who has seen none of the guide meets it with \"next\", over the desktop.\n"
    "  --background PNG   a picture of the desktop (else a neutral one)\n"
    "  --size WxH         the screen's size (else the background's, or 1920x1080)\n"
    "  --dpi N            the screen's display scale, 96 (100 %, the default) to 480: the\n"
    "                     guide's sizes and fonts as the program shows them there\n"
    "  --target X,Y,W,H   where the control stands that FindPath steps point at (those\n"
    "                     no --control or --controls places)\n"
    "  --control PATH=X,Y,W,H\n"
    "                     where the control of one FindPath stands (Form1,Button1=...)\n"
    "  --controls FILE    the host's windows as the diagnostics window saved them (F6):\n"
    "                     every form and control stands where the file says\n"
    "  --sheet PNG        also every step on one contact sheet, for review\n"
    "  --icon CAPTION=X,Y,W,H\n"
    "                     where a desktop icon stands (else in a column at the top left)\n";

// Fills options from the arguments (without the program's name); false with a message saying
// what is wrong with them.
bool parsePreviewOptions(const std::vector<std::string>& args, TPreviewOptions& options,
                         std::string& error);

// "WxH" with both sides from 1 to the largest picture the image library makes.
std::optional<TScreenSize> parseScreenSize(const std::string& text);
// "X,Y,W,H": four decimal integers, the width and height above 0.
std::optional<platform::Box> parseScreenRect(const std::string& text);

}  // namespace guide::preview
