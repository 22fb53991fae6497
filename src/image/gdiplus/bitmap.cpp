#include <cstring>
#include <vector>

#include "image/gdiplus/native.h"

namespace guide::image::gfx {
namespace gdiplus {
namespace {

// GDI+'s image format GUIDs: b96b3caX-0728-11d3-9d7b-0000f81ef32e.
GUID formatGuid(unsigned short last) {
    return {0xb96b3ca0u + last, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
}

RawFormat rawFormatOf(const GUID& guid) {
    const std::pair<unsigned short, RawFormat> table[] = {
        {0xA, RawFormat::MemoryBmp}, {0xB, RawFormat::Bmp},   {0xC, RawFormat::Emf},
        {0xD, RawFormat::Wmf},       {0xE, RawFormat::Jpeg},  {0xF, RawFormat::Png},
        {0x10, RawFormat::Gif},      {0x11, RawFormat::Tiff}, {0x15, RawFormat::Icon},
    };
    for (const auto& [last, format] : table) {
        if (IsEqualGUID(guid, formatGuid(last))) {
            return format;
        }
    }
    return RawFormat::None;
}

PixelFormat fromNative(Gdiplus::PixelFormat f) {
    switch (f) {
        case PixelFormat1bppIndexed:
            return PixelFormat::Indexed1;
        case PixelFormat4bppIndexed:
            return PixelFormat::Indexed4;
        case PixelFormat8bppIndexed:
            return PixelFormat::Indexed8;
        case PixelFormat16bppRGB555:
            return PixelFormat::Rgb555;
        case PixelFormat16bppRGB565:
            return PixelFormat::Rgb565;
        case PixelFormat16bppARGB1555:
            return PixelFormat::Argb1555;
        case PixelFormat16bppGrayScale:
            return PixelFormat::Gray16;
        case PixelFormat24bppRGB:
            return PixelFormat::Rgb24;
        case PixelFormat32bppRGB:
            return PixelFormat::Rgb32;
        case PixelFormat32bppARGB:
            return PixelFormat::Argb32;
        case PixelFormat32bppPARGB:
            return PixelFormat::Pargb32;
        case PixelFormat48bppRGB:
            return PixelFormat::Rgb48;
        case PixelFormat64bppARGB:
            return PixelFormat::Argb64;
        default:
            return PixelFormat::Unknown;
    }
}

class NativeLock final : public PixelLock {
  public:
    NativeLock(GpBitmap* bitmap, const Gdiplus::BitmapData& data) : bitmap_(bitmap), data_(data) {}
    ~NativeLock() override { gp::GdipBitmapUnlockBits(bitmap_, &data_); }
    std::int32_t width() const override { return std::int32_t(data_.Width); }
    std::int32_t height() const override { return std::int32_t(data_.Height); }
    std::uint32_t at(std::int32_t x, std::int32_t y) const override {
        const auto* row =
            static_cast<const std::uint8_t*>(data_.Scan0) + std::ptrdiff_t(y) * data_.Stride;
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

  private:
    GpBitmap* bitmap_;
    Gdiplus::BitmapData data_;
};

// A COM stream over global memory, released with the object.
struct StreamDeleter {
    void operator()(IStream* s) const { s->Release(); }
};
using StreamPtr = std::unique_ptr<IStream, StreamDeleter>;

std::optional<CLSID> encoderFor(std::string_view mime) {
    objectCreated();
    UINT count = 0;
    UINT bytes = 0;
    std::optional<CLSID> found;
    if (gp::GdipGetImageEncodersSize(&count, &bytes) == Gdiplus::Ok && bytes > 0) {
        std::vector<std::uint8_t> buffer(bytes);
        auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
        if (gp::GdipGetImageEncoders(count, bytes, codecs) == Gdiplus::Ok) {
            std::wstring wanted(mime.begin(), mime.end());
            // The last encoder of that type wins.
            for (UINT i = 0; i < count; ++i) {
                if (codecs[i].MimeType && wanted == codecs[i].MimeType) {
                    found = codecs[i].Clsid;
                }
            }
        }
    }
    objectReleased();
    return found;
}

}  // namespace

GdipBitmap::GdipBitmap(GpBitmap* native, RawFormat raw) : native_(native), raw_(raw) {
    objectCreated();
}

GdipBitmap::~GdipBitmap() {
    gp::GdipDisposeImage(native_);
    objectReleased();
}

std::int32_t GdipBitmap::width() const {
    UINT w = 0;
    gp::GdipGetImageWidth(native_, &w);
    return std::int32_t(w);
}

std::int32_t GdipBitmap::height() const {
    UINT h = 0;
    gp::GdipGetImageHeight(native_, &h);
    return std::int32_t(h);
}

PixelFormat GdipBitmap::pixelFormat() const {
    Gdiplus::PixelFormat f = 0;
    gp::GdipGetImagePixelFormat(native_, &f);
    return fromNative(f);
}

std::optional<std::uint32_t> GdipBitmap::pixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return std::nullopt;
    }
    Gdiplus::ARGB argb = 0;
    if (gp::GdipBitmapGetPixel(native_, x, y, &argb) != Gdiplus::Ok) {
        return std::nullopt;
    }
    return std::uint32_t(argb);
}

bool GdipBitmap::setPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return false;
    }
    return gp::GdipBitmapSetPixel(native_, x, y, argb) == Gdiplus::Ok;
}

std::unique_ptr<PixelLock> GdipBitmap::lockPixels() const {
    Gdiplus::Rect whole(0, 0, width(), height());
    Gdiplus::BitmapData data{};
    if (gp::GdipBitmapLockBits(native_, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                               &data) != Gdiplus::Ok) {
        return nullptr;
    }
    return std::make_unique<NativeLock>(native_, data);
}

std::unique_ptr<Bitmap> GdipBitmap::clone() const {
    Gdiplus::PixelFormat f = 0;
    gp::GdipGetImagePixelFormat(native_, &f);
    GpBitmap* copy = nullptr;
    if (gp::GdipCloneBitmapAreaI(0, 0, width(), height(), f, native_, &copy) != Gdiplus::Ok ||
        !copy) {
        return nullptr;
    }
    return std::make_unique<GdipBitmap>(copy, raw_);
}

bool GdipBitmap::rotateFlip(RotateFlip kind) {
    return gp::GdipImageRotateFlip(native_, Gdiplus::RotateFlipType(kind)) == Gdiplus::Ok;
}

std::optional<std::string> GdipBitmap::encode(RawFormat format) const {
    std::optional<CLSID> encoder = encoderFor(mimeType(format));
    if (!encoder) {
        return std::nullopt;
    }
    IStream* raw = nullptr;
    if (CreateStreamOnHGlobal(nullptr, TRUE, &raw) != S_OK) {
        return std::nullopt;
    }
    StreamPtr stream(raw);
    if (gp::GdipSaveImageToStream(native_, stream.get(), &*encoder, nullptr) != Gdiplus::Ok) {
        return std::nullopt;
    }
    HGLOBAL memory = nullptr;
    if (GetHGlobalFromStream(stream.get(), &memory) != S_OK) {
        return std::nullopt;
    }
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::string out(std::size_t(stat.cbSize.QuadPart), '\0');
    if (void* bytes = GlobalLock(memory)) {
        std::memcpy(out.data(), bytes, out.size());
        GlobalUnlock(memory);
        return out;
    }
    return std::nullopt;
}

DecodeResult adoptDecoded(GpBitmap* decoded, GpStatus status) {
    if (status != Gdiplus::Ok || !decoded) {
        if (decoded) {
            gp::GdipDisposeImage(decoded);
        }
        return {nullptr,
                "GDI+ cannot decode the picture (status " + std::to_string(int(status)) + ")"};
    }
    GUID guid{};
    gp::GdipGetImageRawFormat(decoded, &guid);
    GdipBitmap original(decoded, rawFormatOf(guid));
    if (!sizeAllowed(original.width(), original.height())) {
        return {nullptr, "picture size " + std::to_string(original.width()) + "x" +
                             std::to_string(original.height()) + " refused"};
    }
    auto copy = original.clone();
    if (!copy) {
        return {nullptr, "GDI+ cannot copy the picture"};
    }
    return {std::move(copy), {}};
}

}  // namespace gdiplus

using gdiplus::GdipBitmap;
using gdiplus::GpBitmap;
using gdiplus::GpStatus;

std::unique_ptr<Bitmap> Bitmap::create(std::int32_t width, std::int32_t height) {
    if (!sizeAllowed(width, height)) {
        return nullptr;
    }
    gdiplus::objectCreated();
    GpBitmap* native = nullptr;
    GpStatus status = gdiplus::gp::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB,
                                                             nullptr, &native);
    std::unique_ptr<Bitmap> result;
    if (status == Gdiplus::Ok && native) {
        result = std::make_unique<GdipBitmap>(native, RawFormat::MemoryBmp);
    }
    gdiplus::objectReleased();
    return result;
}

std::unique_ptr<Bitmap> Bitmap::fromPixels(std::int32_t width, std::int32_t height,
                                           const std::uint32_t* pixels) {
    auto bitmap = create(width, height);
    if (!bitmap) {
        return nullptr;
    }
    auto* native = static_cast<GdipBitmap&>(*bitmap).native();
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (gdiplus::gp::GdipBitmapLockBits(native, &whole, Gdiplus::ImageLockModeWrite,
                                        PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
        return nullptr;
    }
    for (std::int32_t y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride,
                    pixels + std::size_t(y) * width, std::size_t(width) * 4);
    }
    gdiplus::gp::GdipBitmapUnlockBits(native, &data);
    return bitmap;
}

DecodeResult Bitmap::decodeFile(const std::string& path) {
    gdiplus::objectCreated();
    GpBitmap* decoded = nullptr;
    std::wstring wide = gdiplus::toWide(path);
    GpStatus status = gdiplus::gp::GdipCreateBitmapFromFile(wide.c_str(), &decoded);
    DecodeResult result = gdiplus::adoptDecoded(decoded, status);
    gdiplus::objectReleased();
    return result;
}

DecodeResult Bitmap::decodeMemory(const void* data, std::size_t size) {
    gdiplus::objectCreated();
    DecodeResult result{nullptr, "the picture data cannot be held"};
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    void* bytes = memory ? GlobalLock(memory) : nullptr;
    if (bytes) {
        std::memcpy(bytes, data, size);
        GlobalUnlock(memory);
        IStream* raw = nullptr;
        if (CreateStreamOnHGlobal(memory, TRUE, &raw) == S_OK) {
            gdiplus::StreamPtr stream(raw);
            GpBitmap* decoded = nullptr;
            GpStatus status = gdiplus::gp::GdipCreateBitmapFromStream(stream.get(), &decoded);
            result = gdiplus::adoptDecoded(decoded, status);
            memory = nullptr;  // the stream frees it
        }
    }
    if (memory) {
        GlobalFree(memory);
    }
    gdiplus::objectReleased();
    return result;
}

bool hasEncoder(std::string_view mime) {
    return !mime.empty() && gdiplus::encoderFor(mime).has_value();
}

}  // namespace guide::image::gfx
