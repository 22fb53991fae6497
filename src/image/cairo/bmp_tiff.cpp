// BMP and uncompressed TIFF, read and written by us: the two formats no library of this
// backend covers. Readers take the common layouts and refuse the rest plainly.
#include <algorithm>
#include <cstring>
#include <vector>

#include "image/cairo/internal.h"

namespace guide::image::gfx::cairo {
namespace {

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size, bool big = false)
        : data_(data), size_(size), big_(big) {}
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    std::uint32_t u8(std::size_t at) const { return data_[at]; }
    std::uint32_t u16(std::size_t at) const {
        return big_ ? (u8(at) << 8 | u8(at + 1)) : (u8(at) | u8(at + 1) << 8);
    }
    std::uint32_t u32(std::size_t at) const {
        return big_ ? (u16(at) << 16 | u16(at + 2)) : (u16(at) | u16(at + 2) << 16);
    }
    const std::uint8_t* at(std::size_t offset) const { return data_ + offset; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool big_;
};

void put16(std::string& out, std::uint32_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8 & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

DecodeResult refused(std::int64_t width, std::int64_t height) {
    return {nullptr,
            "picture size " + std::to_string(width) + "x" + std::to_string(height) + " refused"};
}

PixelFormat bmpPixelFormat(std::uint32_t bits, bool alpha) {
    switch (bits) {
        case 1:
            return PixelFormat::Indexed1;
        case 4:
            return PixelFormat::Indexed4;
        case 8:
            return PixelFormat::Indexed8;
        case 16:
            return PixelFormat::Rgb555;
        case 24:
            return PixelFormat::Rgb24;
        default:
            return alpha ? PixelFormat::Argb32 : PixelFormat::Rgb32;
    }
}

// One pixel of row data in the given depth; palette entries are BGRX.
std::uint32_t bmpPixel(const std::uint8_t* line, std::int64_t x, std::uint32_t bits,
                       const std::uint8_t* palette, std::uint32_t colours, bool alpha) {
    auto fromPalette = [&](std::uint32_t index) -> std::uint32_t {
        if (index >= colours) {
            return 0xFF000000;
        }
        const std::uint8_t* p = palette + index * 4;
        return 0xFF000000 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    };
    switch (bits) {
        case 1:
            return fromPalette(line[x / 8] >> (7 - x % 8) & 1);
        case 4:
            return fromPalette(line[x / 2] >> (x % 2 ? 0 : 4) & 0xF);
        case 8:
            return fromPalette(line[x]);
        case 16: {
            std::uint32_t v = line[x * 2] | std::uint32_t(line[x * 2 + 1]) << 8;
            auto scale = [](std::uint32_t c) { return (c << 3) | (c >> 2); };
            return 0xFF000000 | scale(v >> 10 & 31) << 16 | scale(v >> 5 & 31) << 8 | scale(v & 31);
        }
        case 24:
            return 0xFF000000 | std::uint32_t(line[x * 3 + 2]) << 16 |
                   std::uint32_t(line[x * 3 + 1]) << 8 | line[x * 3];
        default: {
            const std::uint8_t* p = line + x * 4;
            std::uint32_t a = alpha ? p[3] : 0xFF;
            return a << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        }
    }
}

}  // namespace

DecodeResult decodeBmp(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    if (!in.has(0, 54)) {
        return {nullptr, "BMP too short"};
    }
    std::uint32_t pixelsAt = in.u32(10);
    std::uint32_t header = in.u32(14);
    if (header < 40 || !in.has(14, header)) {
        return {nullptr, "BMP header not supported"};
    }
    std::int64_t width = std::int32_t(in.u32(18));
    std::int64_t rawHeight = std::int32_t(in.u32(22));
    std::uint32_t bits = in.u16(28);
    std::uint32_t compression = in.u32(30);
    bool topDown = rawHeight < 0;
    std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (!sizeAllowed(width, height)) {
        return refused(width, height);
    }
    bool bitfields = compression == 3 && (bits == 32 || bits == 16);
    if (!(compression == 0 || bitfields) ||
        !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        return {nullptr, "BMP compression or depth not supported"};
    }
    // With bit fields in a V4 or V5 header an alpha mask may be given; 32-bit BI_RGB has none.
    bool alpha = bitfields && bits == 32 && header >= 56 && in.u32(14 + 52) != 0;
    std::uint32_t colours = bits <= 8 ? (in.u32(46) ? in.u32(46) : 1u << bits) : 0;
    std::size_t paletteAt = 14 + header + (compression == 3 && header == 40 ? 12 : 0);
    if (colours > 256 || !in.has(paletteAt, std::size_t(colours) * 4)) {
        return {nullptr, "BMP palette truncated"};
    }
    std::size_t stride = std::size_t((width * bits + 31) / 32 * 4);
    if (!in.has(pixelsAt, stride * std::size_t(height))) {
        return {nullptr, "BMP pixels truncated"};
    }
    auto bitmap = std::make_unique<MemoryBitmap>(std::int32_t(width), std::int32_t(height),
                                                 RawFormat::Bmp, bmpPixelFormat(bits, alpha));
    for (std::int64_t y = 0; y < height; ++y) {
        std::int64_t fileRow = topDown ? y : height - 1 - y;
        const std::uint8_t* line = in.at(pixelsAt + std::size_t(fileRow) * stride);
        std::uint32_t* out = bitmap->row(std::int32_t(y));
        for (std::int64_t x = 0; x < width; ++x) {
            out[x] = bmpPixel(line, x, bits, in.at(paletteAt), colours, alpha);
        }
    }
    return {std::move(bitmap), {}};
}

std::optional<std::string> encodeBmp(const MemoryBitmap& bitmap) {
    // 32 bits per pixel with a V4 header and an alpha mask, so transparency survives.
    const std::uint32_t header = 108;
    std::uint32_t imageBytes = std::uint32_t(bitmap.width()) * 4 * std::uint32_t(bitmap.height());
    std::string out;
    out.reserve(14 + header + imageBytes);
    out += "BM";
    put32(out, 14 + header + imageBytes);
    put32(out, 0);
    put32(out, 14 + header);
    put32(out, header);
    put32(out, std::uint32_t(bitmap.width()));
    put32(out, std::uint32_t(bitmap.height()));
    put16(out, 1);
    put16(out, 32);
    put32(out, 3);  // bit fields
    put32(out, imageBytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0x00FF0000);
    put32(out, 0x0000FF00);
    put32(out, 0x000000FF);
    put32(out, 0xFF000000);
    put32(out, 0x73524742);  // sRGB
    out.append(header - 60, '\0');
    for (std::int32_t y = bitmap.height() - 1; y >= 0; --y) {
        const std::uint32_t* line = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            put32(out, line[x]);
        }
    }
    return out;
}

namespace {

struct TiffLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t samples = 1;
    std::uint32_t bits = 8;
    std::uint32_t compression = 1;
    std::uint32_t photometric = 2;
    std::uint32_t planar = 1;
    std::uint32_t rowsPerStrip = 0xFFFFFFFF;
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> counts;
};

// The values of one directory entry (SHORT or LONG), at most 65536 of them.
bool tiffValues(const Reader& in, std::size_t entry, std::vector<std::uint32_t>& out) {
    std::uint32_t type = in.u16(entry + 2);
    std::uint32_t count = in.u32(entry + 4);
    std::uint32_t unit = type == 3 ? 2 : type == 4 ? 4 : 0;
    if (unit == 0 || count == 0 || count > 65536) {
        return false;
    }
    std::size_t at = std::size_t(count) * unit <= 4 ? entry + 8 : in.u32(entry + 8);
    if (!in.has(at, std::size_t(count) * unit)) {
        return false;
    }
    out.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        out[i] = unit == 2 ? in.u16(at + i * 2) : in.u32(at + i * 4);
    }
    return true;
}

bool readTiffLayout(const Reader& in, TiffLayout& t) {
    std::size_t dir = in.u32(4);
    if (!in.has(dir, 2)) {
        return false;
    }
    std::uint32_t entries = in.u16(dir);
    if (!in.has(dir + 2, std::size_t(entries) * 12)) {
        return false;
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::size_t entry = dir + 2 + i * 12;
        std::vector<std::uint32_t> v;
        if (!tiffValues(in, entry, v)) {
            continue;
        }
        switch (in.u16(entry)) {
            case 256:
                t.width = v[0];
                break;
            case 257:
                t.height = v[0];
                break;
            case 258:
                t.bits = v[0];
                break;
            case 259:
                t.compression = v[0];
                break;
            case 262:
                t.photometric = v[0];
                break;
            case 273:
                t.offsets = v;
                break;
            case 277:
                t.samples = v[0];
                break;
            case 278:
                t.rowsPerStrip = v[0];
                break;
            case 279:
                t.counts = v;
                break;
            case 284:
                t.planar = v[0];
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

DecodeResult decodeTiff(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size, data[0] == 'M');
    TiffLayout t;
    if (!in.has(0, 8) || !readTiffLayout(in, t)) {
        return {nullptr, "TIFF directory truncated"};
    }
    if (!sizeAllowed(t.width, t.height)) {
        return refused(t.width, t.height);
    }
    bool rgb = t.photometric == 2 && (t.samples == 3 || t.samples == 4);
    bool gray = t.photometric == 1 && t.samples == 1;
    if (t.compression != 1 || t.bits != 8 || t.planar != 1 || !(rgb || gray) ||
        t.rowsPerStrip == 0 || t.offsets.empty() || t.offsets.size() != t.counts.size()) {
        return {nullptr, "only uncompressed 8-bit RGB, RGBA or grey TIFF is read here"};
    }
    std::size_t stride = std::size_t(t.width) * t.samples;
    std::uint32_t rows = std::min<std::uint32_t>(t.rowsPerStrip, std::uint32_t(t.height));
    auto bitmap = std::make_unique<MemoryBitmap>(
        std::int32_t(t.width), std::int32_t(t.height), RawFormat::Tiff,
        t.samples == 4 ? PixelFormat::Argb32 : PixelFormat::Rgb24);
    for (std::int64_t y = 0; y < t.height; ++y) {
        std::size_t strip = std::size_t(y / rows);
        std::size_t within = std::size_t(y % rows) * stride;
        if (strip >= t.offsets.size() || t.counts[strip] < within + stride ||
            !in.has(t.offsets[strip] + within, stride)) {
            return {nullptr, "TIFF strips truncated"};
        }
        const std::uint8_t* p = in.at(t.offsets[strip] + within);
        std::uint32_t* out = bitmap->row(std::int32_t(y));
        for (std::int64_t x = 0; x < t.width; ++x, p += t.samples) {
            std::uint32_t r = p[0];
            std::uint32_t g = gray ? p[0] : p[1];
            std::uint32_t b = gray ? p[0] : p[2];
            std::uint32_t a = t.samples == 4 ? p[3] : 0xFF;
            out[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return {std::move(bitmap), {}};
}

std::optional<std::string> encodeTiff(const MemoryBitmap& bitmap) {
    // Little-endian, one strip of RGBA with unassociated alpha.
    const std::uint32_t w = std::uint32_t(bitmap.width());
    const std::uint32_t h = std::uint32_t(bitmap.height());
    const std::uint32_t entries = 11;
    const std::uint32_t dirAt = 8;
    const std::uint32_t bitsAt = dirAt + 2 + entries * 12 + 4;
    const std::uint32_t pixelsAt = bitsAt + 8;
    std::string out = "II*";
    out += '\0';
    put32(out, dirAt);
    put16(out, entries);
    auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t count,
                     std::uint32_t value) {
        put16(out, tag);
        put16(out, type);
        put32(out, count);
        if (type == 3 && count == 1) {
            put16(out, value);
            put16(out, 0);
        } else {
            put32(out, value);
        }
    };
    entry(256, 4, 1, w);
    entry(257, 4, 1, h);
    entry(258, 3, 4, bitsAt);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 2);
    entry(273, 4, 1, pixelsAt);
    entry(277, 3, 1, 4);
    entry(278, 4, 1, h);
    entry(279, 4, 1, w * h * 4);
    entry(284, 3, 1, 1);
    entry(338, 3, 1, 2);
    put32(out, 0);
    for (int i = 0; i < 4; ++i) {
        put16(out, 8);
    }
    out.reserve(out.size() + std::size_t(w) * h * 4);
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint32_t* line = bitmap.row(std::int32_t(y));
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint32_t p = line[x];
            out += char(p >> 16 & 0xFF);
            out += char(p >> 8 & 0xFF);
            out += char(p & 0xFF);
            out += char(p >> 24);
        }
    }
    return out;
}

}  // namespace guide::image::gfx::cairo
