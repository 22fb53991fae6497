// File formats of the Cairo backend. Every decoder reads the picture's size first and refuses
// what sizeAllowed refuses before it allocates pixels.
#include <png.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <cstdio>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "image/cairo/internal.h"

namespace guide::image::gfx::cairo {
namespace {

std::uint32_t readBig32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

DecodeResult refused(std::int64_t width, std::int64_t height) {
    return {nullptr,
            "picture size " + std::to_string(width) + "x" + std::to_string(height) + " refused"};
}

PixelFormat pngPixelFormat(int depth, int colorType) {
    switch (colorType) {
        case 3:
            return depth == 1   ? PixelFormat::Indexed1
                   : depth <= 4 ? PixelFormat::Indexed4
                                : PixelFormat::Indexed8;
        case 2:
            return depth == 16 ? PixelFormat::Rgb48 : PixelFormat::Rgb24;
        case 6:
        case 4:
            return depth == 16 ? PixelFormat::Argb64 : PixelFormat::Argb32;
        default:
            return PixelFormat::Rgb24;
    }
}

}  // namespace

DecodeResult decodePng(const std::uint8_t* data, std::size_t size) {
    if (size < 33 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return {nullptr, "PNG without header"};
    }
    std::int64_t width = readBig32(data + 16);
    std::int64_t height = readBig32(data + 20);
    if (!sizeAllowed(width, height)) {
        return refused(width, height);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        return {nullptr, std::string("PNG: ") + image.message};
    }
    // BGRA bytes are 0xAARRGGBB words on the little-endian machines we build for; the simplified
    // reader gives straight (not premultiplied) alpha for 8-bit formats.
    image.format = PNG_FORMAT_BGRA;
    auto bitmap =
        std::make_unique<MemoryBitmap>(std::int32_t(image.width), std::int32_t(image.height),
                                       RawFormat::Png, pngPixelFormat(data[24], data[25]));
    if (!png_image_finish_read(&image, nullptr, bitmap->data(), 0, nullptr)) {
        std::string message = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return {nullptr, message};
    }
    return {std::move(bitmap), {}};
}

std::optional<std::string> encodePng(const MemoryBitmap& bitmap) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bitmap.width());
    image.height = png_uint_32(bitmap.height());
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, bitmap.data(), 0, nullptr)) {
        return std::nullopt;
    }
    std::string out(bytes, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, bitmap.data(), 0, nullptr)) {
        return std::nullopt;
    }
    out.resize(bytes);
    return out;
}

namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Separate from the decoder so that no object with a destructor lives across setjmp.
bool readJpeg(jpeg_decompress_struct& info, JpegError& error, const std::uint8_t* data,
              std::size_t size, std::unique_ptr<MemoryBitmap>& bitmap, std::string& why) {
    if (setjmp(error.jump)) {
        why = std::string("JPEG: ") + error.message;
        return false;
    }
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height)) {
        why = "picture size " + std::to_string(info.image_width) + "x" +
              std::to_string(info.image_height) + " refused";
        return false;
    }
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    bitmap = std::make_unique<MemoryBitmap>(std::int32_t(info.output_width),
                                            std::int32_t(info.output_height), RawFormat::Jpeg,
                                            PixelFormat::Rgb24);
    while (info.output_scanline < info.output_height) {
        auto* line = reinterpret_cast<JSAMPROW>(bitmap->row(std::int32_t(info.output_scanline)));
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

DecodeResult decodeJpeg(const std::uint8_t* data, std::size_t size) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    jpeg_create_decompress(&info);
    std::unique_ptr<MemoryBitmap> bitmap;
    std::string why;
    bool ok = readJpeg(info, error, data, size, bitmap, why);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        return {nullptr, why};
    }
    return {std::move(bitmap), {}};
}

namespace {

bool writeJpeg(jpeg_compress_struct& info, JpegError& error, const MemoryBitmap& bitmap,
               unsigned char*& buffer, unsigned long& length) {
    if (setjmp(error.jump)) {
        return false;
    }
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(bitmap.width());
    info.image_height = JDIMENSION(bitmap.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* line = reinterpret_cast<JSAMPROW>(
            const_cast<std::uint32_t*>(bitmap.row(std::int32_t(info.next_scanline))));
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

std::optional<std::string> encodeJpeg(const MemoryBitmap& bitmap) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    bool ok = writeJpeg(info, error, bitmap, buffer, length);
    jpeg_destroy_compress(&info);
    std::optional<std::string> out;
    if (ok && buffer) {
        out.emplace(reinterpret_cast<const char*>(buffer), length);
    }
    std::free(buffer);
    return out;
}

std::optional<std::string> MemoryBitmap::encode(RawFormat format) const {
    switch (format) {
        case RawFormat::Png:
            return encodePng(*this);
        case RawFormat::Jpeg:
            return encodeJpeg(*this);
        case RawFormat::Bmp:
            return encodeBmp(*this);
        case RawFormat::Tiff:
            return encodeTiff(*this);
        default:
            return std::nullopt;
    }
}

}  // namespace guide::image::gfx::cairo

namespace guide::image::gfx {

DecodeResult Bitmap::decodeMemory(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    auto starts = [&](const char* magic, std::size_t n) {
        return size >= n && std::memcmp(bytes, magic, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n", 8)) {
        return cairo::decodePng(bytes, size);
    }
    if (starts("\xff\xd8\xff", 3)) {
        return cairo::decodeJpeg(bytes, size);
    }
    if (starts("BM", 2)) {
        return cairo::decodeBmp(bytes, size);
    }
    if (starts("II*\0", 4) || starts("MM\0*", 4)) {
        return cairo::decodeTiff(bytes, size);
    }
    if (starts("GIF8", 4)) {
        return {nullptr, "GIF pictures are not decoded on this platform"};
    }
    return {nullptr, "unknown picture format"};
}

bool hasEncoder(std::string_view mime) {
    return mime == "image/png" || mime == "image/jpeg" || mime == "image/bmp" ||
           mime == "image/tiff";
}

}  // namespace guide::image::gfx
