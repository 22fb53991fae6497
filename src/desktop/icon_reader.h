// Reading one icon's rectangle out of the shell's list view: the item record and buffers are
// placed in the shell process, the list view fills them, the results are copied back. The icon
// cache makes the common case three messages.
#pragma once

#include <cstdint>
#include <string>

#include "platform/shell.h"

namespace guide::desktop {

// The list view's item count and the index of the item that the last successful scan found.
// Written only when a scan finds the caption.
struct TIconCache {
    std::int32_t IconCacheCount = 0;
    std::int32_t IconCacheIndex = -1;
};

enum class TRecordLayout : std::uint8_t { Shell32, Shell64 };

// The bounds of the first item whose caption is exactly caption (bytes, case and blanks
// included), or of the cached item while the count is unchanged and its caption still matches.
// systemLayout is the record of a shell of the system's own width; a 32-bit shell on a 64-bit
// system reads the 32-bit one. rect is all zero on failure, a shell that leaves a message
// unanswered included. Every remote block and the process handle are gone on return.
bool readIconRect(platform::IShell& shell, platform::WindowHandle listView,
                  const std::string& caption, platform::Rect& rect, TIconCache& cache,
                  TRecordLayout systemLayout);

}  // namespace guide::desktop
