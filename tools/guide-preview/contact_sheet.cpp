#include "contact_sheet.h"

#include <algorithm>

namespace guide::preview {

namespace gfx = image::gfx;

namespace {

constexpr std::int32_t kGap = 12;
constexpr std::int32_t kCaption = 20;
constexpr std::uint32_t kSheetColour = 0xFF303030;
constexpr std::uint32_t kCaptionColour = 0xFFFFFFFF;

}  // namespace

void TContactSheet::add(const std::string& name, std::unique_ptr<gfx::Bitmap> picture) {
    if (picture) {
        Cells.push_back({name, std::move(picture)});
    }
}

std::optional<std::string> TContactSheet::encode() const {
    if (Cells.empty()) {
        return std::nullopt;
    }
    std::int32_t cellWidth = 1;
    std::int32_t cellHeight = 1;
    for (const TCell& cell : Cells) {
        cellWidth = std::max(cellWidth, cell.Picture->width() / kScaleDown);
        cellHeight = std::max(cellHeight, cell.Picture->height() / kScaleDown);
    }
    const auto count = static_cast<std::int32_t>(Cells.size());
    const std::int32_t columns = std::min(kColumns, count);
    const std::int32_t rows = (count + columns - 1) / columns;
    const std::int32_t width = kGap + columns * (cellWidth + kGap);
    const std::int32_t height = kGap + rows * (kCaption + cellHeight + kGap);
    if (!gfx::sizeAllowed(width, height)) {
        return std::nullopt;
    }
    std::unique_ptr<gfx::Bitmap> sheet = gfx::Bitmap::create(width, height);
    if (!sheet) {
        return std::nullopt;
    }
    if (auto pixels = sheet->editPixels()) {
        for (std::int32_t y = 0; y < pixels->height(); ++y) {
            std::fill_n(pixels->row(y), pixels->width(), kSheetColour);
        }
    }
    const std::unique_ptr<gfx::Surface> surface = gfx::Surface::onBitmap(*sheet);
    if (!surface) {
        return std::nullopt;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const TCell& cell = Cells[static_cast<std::size_t>(i)];
        const std::int32_t x = kGap + (i % columns) * (cellWidth + kGap);
        const std::int32_t y = kGap + (i / columns) * (kCaption + cellHeight + kGap);
        surface->fillText(cell.Name, "DejaVu Sans", 13.0f, float(x), float(y), kCaptionColour);
        surface->drawImage(*cell.Picture,
                           gfx::Box{x, y + kCaption, cell.Picture->width() / kScaleDown,
                                    cell.Picture->height() / kScaleDown},
                           gfx::Box{0, 0, cell.Picture->width(), cell.Picture->height()});
    }
    return sheet->encode(gfx::RawFormat::Png);
}

}  // namespace guide::preview
