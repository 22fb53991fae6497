// A host's font object as the records keep it: its colour, a Windows colour (0x00BBGGRR),
// becomes opaque ARGB for drawing, as colours read from guide files do.
#pragma once

#include "navigation/guide/config_records.h"
#include "navigation/guide/guide_attributes.h"
#include "platform/host.h"

namespace guide::navigation {

inline TNavFont navFontOf(const platform::HostFont& font) {
    return TNavFont{font.name, font.size, opaqueArgbFromBgr(font.color)};
}

}  // namespace guide::navigation
