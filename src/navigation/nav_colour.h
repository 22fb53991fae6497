// Colours as the system keeps them: Windows colours (0x00BBGGRR) from hosts and guide files
// become opaque ARGB (0xFFRRGGBB) for drawing.
#pragma once

#include <cstdint>

#include "navigation/config_records.h"
#include "platform/host.h"

namespace guide::navigation {

constexpr std::uint32_t opaqueArgb(std::uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// A host's font object as the records keep it.
inline TNavFont navFontOf(const platform::HostFont& font) {
    return TNavFont{font.name, font.size, opaqueArgb(font.color)};
}

}  // namespace guide::navigation
