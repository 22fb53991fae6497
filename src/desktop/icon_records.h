// The list-view messages the locator sends and the remote memory they read and write: the item
// record (LVITEMA) as a 32-bit and as a 64-bit list view reads it, and where the record, the text
// buffer and the rectangle lie in the shell process.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/types.h"

namespace guide::desktop {

namespace lvm {
constexpr std::uint32_t kGetItemCount = 0x1004;
constexpr std::uint32_t kGetItemRect = 0x100E;
constexpr std::uint32_t kGetItemTextA = 0x102D;
}  // namespace lvm

// The text buffer's size, also written as cchTextMax.
constexpr std::size_t kTextCapacity = 512;
constexpr std::size_t kRectSize = 16;

// A 32-bit shell: one block holding the record, the text buffer and the rectangle. The rectangle
// lies at 555, past the text buffer's end at 552.
namespace layout32 {
constexpr std::size_t kBlockSize = 1064;
constexpr std::size_t kRecordOffset = 0;
constexpr std::size_t kRecordSize = 40;
constexpr std::size_t kTextOffset = 40;
constexpr std::size_t kRectOffset = 555;
}  // namespace layout32

// A 64-bit shell: three blocks of their own (record, text buffer, rectangle).
namespace layout64 {
constexpr std::size_t kRecordSize = 44;
constexpr std::size_t kPszTextOffset = 24;
constexpr std::size_t kCchTextMaxOffset = 32;
}  // namespace layout64

// iSubItem 0, pszText at the text buffer, cchTextMax 512, everything else 0.
std::array<std::uint8_t, layout32::kRecordSize> itemRecord32(std::uint32_t textAddress);
std::array<std::uint8_t, layout64::kRecordSize> itemRecord64(std::uint64_t textAddress);

// Left, top, right, bottom as LVM_GETITEMRECT writes them.
platform::Rect rectFromBytes(std::span<const std::uint8_t, kRectSize> bytes);

}  // namespace guide::desktop
