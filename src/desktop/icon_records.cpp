#include "desktop/icon_records.h"

#include <bit>
#include <cstring>

namespace guide::desktop {

namespace {

template <std::size_t N, typename T>
void store(std::array<std::uint8_t, N>& record, std::size_t offset, T value) {
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(record.data() + offset, &value, sizeof value);
}

}  // namespace

std::array<std::uint8_t, layout32::kRecordSize> itemRecord32(std::uint32_t textAddress) {
    std::array<std::uint8_t, layout32::kRecordSize> record{};
    store(record, 20, textAddress);
    store(record, 24, static_cast<std::int32_t>(kTextCapacity));
    return record;
}

std::array<std::uint8_t, layout64::kRecordSize> itemRecord64(std::uint64_t textAddress) {
    std::array<std::uint8_t, layout64::kRecordSize> record{};
    store(record, layout64::kPszTextOffset, textAddress);
    store(record, layout64::kCchTextMaxOffset, static_cast<std::int32_t>(kTextCapacity));
    return record;
}

platform::Rect rectFromBytes(std::span<const std::uint8_t, kRectSize> bytes) {
    std::int32_t fields[4];
    std::memcpy(fields, bytes.data(), sizeof fields);
    return platform::Rect{fields[0], fields[1], fields[2], fields[3]};
}

}  // namespace guide::desktop
