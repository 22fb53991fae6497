// The file formats of the GDI+ backend: GDI+'s own decoders, and its encoders found by MIME type.
#include <cstring>
#include <vector>

#include "image/gdiplus/internal.h"

namespace guide::image::gfx {
namespace gdiplus {
namespace {

// GDI+'s image format GUIDs: b96b3caX-0728-11d3-9d7b-0000f81ef32e.
GUID formatGuid(unsigned short last) {
    // The addition carries into the next hex digit: 0xF gives b96b3caf and 0x10 gives b96b3cb0.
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
    // A picture whose GUID is not in the table is still usable, but has no raw format to be saved
    // in.
    return RawFormat::None;
}

// A COM stream over global memory, released with the object.
struct StreamDeleter {
    void operator()(IStream* s) const { s->Release(); }
};
using StreamPtr = std::unique_ptr<IStream, StreamDeleter>;

std::optional<CLSID> encoderFor(std::string_view mime) {
    // The question may come while no bitmap is alive, so GDI+ is held for its duration.
    objectCreated();
    UINT count = 0;
    UINT bytes = 0;
    std::optional<CLSID> found;
    if (gp::GdipGetImageEncodersSize(&count, &bytes) == Gdiplus::Ok && bytes > 0) {
        // Sized by the byte count GDI+ reports and not by count times the structure, because the
        // strings the entries point to are stored in the same buffer.
        std::vector<std::uint8_t> buffer(bytes);
        auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
        if (gp::GdipGetImageEncoders(count, bytes, codecs) == Gdiplus::Ok) {
            // Widening character by character is enough, as MIME types are plain ASCII.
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

std::optional<std::string> GdipBitmap::encode(RawFormat format) const {
    std::optional<CLSID> encoder = encoderFor(mimeType(format));
    if (!encoder) {
        return std::nullopt;
    }
    IStream* raw = nullptr;
    // TRUE lets the stream free its memory when it is released, so the handle fetched from it
    // below must not be freed here.
    if (CreateStreamOnHGlobal(nullptr, TRUE, &raw) != S_OK) {
        return std::nullopt;
    }
    StreamPtr stream(raw);
    if (gp::GdipSaveImageToStream(native_.get(), stream.get(), &*encoder, nullptr) != Gdiplus::Ok) {
        return std::nullopt;
    }
    HGLOBAL memory = nullptr;
    if (GetHGlobalFromStream(stream.get(), &memory) != S_OK) {
        return std::nullopt;
    }
    // The length comes from the stream, because the global block behind it may be larger than what
    // was written.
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

// Takes ownership of decoded whatever the status is, and turns each failure into a text for the
// caller.
DecodeResult adoptDecoded(GpBitmap* decoded, GpStatus status) {
    GdipBitmapPtr owner(decoded);
    if (status != Gdiplus::Ok || !owner) {
        return {nullptr,
                "GDI+ cannot decode the picture (status " + std::to_string(int(status)) + ")"};
    }
    GUID guid{};
    // Read from the decoded bitmap itself, before the copy, which would no longer report the
    // file's format.
    gp::GdipGetImageRawFormat(decoded, &guid);
    GdipBitmap original(std::move(owner), rawFormatOf(guid));
    // Checked before cloning, so a refused picture costs no second set of pixels.
    if (!sizeAllowed(original.width(), original.height())) {
        return {nullptr, "picture size " + std::to_string(original.width()) + "x" +
                             std::to_string(original.height()) + " refused"};
    }
    auto copy = original.clone();
    if (!copy) {
        return {nullptr, "GDI+ cannot copy the picture"};
    }
    // The original is released on return, while the caller's stream still exists; GDI+ requires
    // the stream to outlive a bitmap decoded from it.
    return {std::move(copy), {}};
}

}  // namespace gdiplus

using gdiplus::GpBitmap;
using gdiplus::GpStatus;

DecodeResult Bitmap::decodeMemory(const void* data, std::size_t size) {
    gdiplus::objectCreated();
    DecodeResult result{nullptr, "the picture data cannot be held"};
    // A movable block of zero bytes cannot be locked, so empty input gets one byte and then fails
    // in the decoder with a status.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    void* bytes = memory ? GlobalLock(memory) : nullptr;
    if (bytes) {
        std::memcpy(bytes, data, size);
        GlobalUnlock(memory);
        IStream* raw = nullptr;
        // Only a successful call hands the memory to the stream; after a failed one it is still
        // ours and is freed below.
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
    // An empty type is answered without starting GDI+.
    return !mime.empty() && gdiplus::encoderFor(mime).has_value();
}

}  // namespace guide::image::gfx
