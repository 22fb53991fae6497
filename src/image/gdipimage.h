// The picture class of the overlay: one origin image (decoded from a file or a stream) and the
// rendered image made from it at the size the owner asks for. A PNG whose one-pixel border
// carries nine-patch markers stretches without distorting its fixed parts; a picture may be a
// vertical strip of equal blocks (button states), of which one block is rendered at a time.
//
// Sizes follow the rectangles of the class, whose Right and Bottom are exclusive but start from
// the last pixel: a fresh 10 × 10 nine-patch reports 7 × 7, a plain one 9 × 9.
//
// Texts (file names, messages) are in the internal code page. Pictures larger than
// gfx::kMaxSide in either direction, or with more than gfx::kMaxPixels pixels, are refused when
// decoded, and a target size beyond those limits renders no image.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "image/gfx.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/types.h"

namespace guide::image {

using platform::Rect;

// One part of an axis of a nine-patch: positions Start to Stop - 1, stretched or fixed.
struct TNinePatchSize {
    std::int32_t Start = 0;
    std::int32_t Stop = 0;
    bool Stretch = false;
    friend bool operator==(const TNinePatchSize&, const TNinePatchSize&) = default;
};
std::ostream& operator<<(std::ostream& out, const TNinePatchSize& part);

using TNinePatchSizeArray = std::vector<TNinePatchSize>;

// What the picture class raises: unsupported save formats, failed streams, failed assignments.
class EImageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TGdipImage {
  public:
    // Failures to decode or encode are told to debugger (for example the platform's ISystem);
    // without one they are not reported anywhere. Files are read and written through files, the
    // platform's file service, which knows the names the core keeps; a picture without one
    // loads and saves streams only.
    explicit TGdipImage(platform::IDebugOutput* debugger = nullptr,
                        platform::IFiles* files = nullptr);
    virtual ~TGdipImage();
    TGdipImage(const TGdipImage&) = delete;
    TGdipImage& operator=(const TGdipImage&) = delete;

    // --- Published properties
    // An origin image is held (a new graphic holds an empty one).
    bool Enabled() const { return origin_ != nullptr || emptyOrigin_; }
    bool NinePatchDraw() const { return ninePatchDraw_; }
    void SetNinePatchDraw(bool value) { ninePatchDraw_ = value; }
    // Null while no pixels are held.
    const gfx::Bitmap* OriginImage() const { return origin_.get(); }
    // Takes a copy; the caller keeps what it passed. Null keeps the held image but clears Loaded.
    void SetOriginImage(const gfx::Bitmap* bitmap);
    // The origin image itself, which pictures of one file share: no picture changes its origin
    // image's pixels. Setting null holds no origin image, as a file that did not decode.
    const std::shared_ptr<const gfx::Bitmap>& SharedOrigin() const { return origin_; }
    void SetSharedOrigin(std::shared_ptr<const gfx::Bitmap> bitmap);
    // The rendered image, after the analysis; null when there is none.
    gfx::Bitmap* Image();
    bool Loaded() const { return loaded_; }
    const std::wstring& Tag() const { return tag_; }
    void SetTag(std::wstring tag) { tag_ = std::move(tag); }
    std::uint8_t BlockCount() const { return blockCount_; }
    void SetBlockCount(std::uint8_t count);
    // The scale a nine-patch's fixed parts are drawn at (a display's scale over the density of
    // the picture's pixels); its stretched parts take the rest of DrawRect. At 1 the parts are
    // laid out on DrawRect pixel for pixel. At another scale an axis with fixed parts is laid out
    // on its length over the scale and that render is resampled smoothly to DrawRect: a picture
    // shown at its own size times the scale is the whole picture resampled, its content
    // rectangle with it. A plain picture is scaled whole to DrawRect whatever the scale.
    double PartScale() const { return partScale_; }
    void SetPartScale(double scale);
    // An opaque colour (ARGB) that the owner cuts a hole by: a resampled render keeps its pixels
    // exact (gfx::resampledAroundKey). None by default.
    const std::optional<std::uint32_t>& KeyColour() const { return keyColour_; }
    void SetKeyColour(std::optional<std::uint32_t> argb);

    // --- The graphic protocol
    // False when the file cannot be read or decoded (or there is no file service); the graphic
    // then holds no origin image.
    virtual bool LoadFromFile(const std::string& name);
    // The format comes from the extension; others raise "不支持的保存格式:<ext>" before any file is
    // made. A format without encoder leaves the file empty. The file is replaced whole or not at
    // all; a failed write raises.
    virtual void SaveToFile(const std::string& name);
    // Decodes the whole stream from its beginning, in memory.
    virtual bool LoadFromStream(std::istream& stream);
    // Encodes the origin image in its raw format; writes nothing without an encoder.
    virtual void SaveToStream(std::ostream& stream);
    // No source clears Loaded; another graphic gives its origin image. OnChange follows.
    virtual void Assign(const TGdipImage* source);
    // A graphic that is not empty takes this origin image. OnChange follows.
    virtual void AssignTo(TGdipImage& dest);
    // Raises "Cannot assign a <source class> to a <this class>".
    [[noreturn]] virtual void AssignError(const char* sourceClass) const;
    // Both empty, or both encode to the same bytes.
    virtual bool Equals(TGdipImage& other);
    virtual bool GetEmpty();
    virtual std::int32_t GetWidth() const;
    virtual std::int32_t GetHeight() const;
    virtual bool GetTransparent() const { return false; }
    virtual void SetWidth(std::int32_t value);
    virtual void SetHeight(std::int32_t value);
    std::function<void(TGdipImage&)> OnChange;

    // --- The form library's bitmap, clipboard and device contexts (Windows only: elsewhere these
    // raise EImageError saying they are not available). Handles are HBITMAP, HPALETTE and HDC.
    virtual void LoadFromClipboardFormat(std::uint16_t format, std::uintptr_t data,
                                         std::uintptr_t palette);
    virtual void SaveToClipboardFormat(std::uint16_t& format, std::uintptr_t& data,
                                       std::uintptr_t& palette);
    // Assign from a form-library bitmap, given its bitmap and palette handles.
    void AssignBitmap(std::uintptr_t bitmap, std::uintptr_t palette);
    // AssignTo a form-library bitmap: a new HBITMAP of this graphic's size and the origin image's
    // pixel depth, with the graphic drawn at (0, 0); the caller owns it.
    std::uintptr_t AssignToBitmap();
    // The rendered image scaled into rect on the device context.
    virtual void Draw(std::uintptr_t dc, const Rect& rect);
    virtual void DrawTo(std::uintptr_t dc);
    virtual void DrawTo(std::uintptr_t dc, const Rect& rect);
    virtual void DrawTo(std::uintptr_t dc, const Rect& rect, Rect& content);

    // The same drawing onto any surface of the 2D layer (every platform).
    void Draw(gfx::Surface& surface, const Rect& rect);
    void DrawTo(gfx::Surface& surface);

    // --- Operations
    void ResetAnalysis(bool clearLoaded, bool clearTarget);
    void ResetRects();
    void SetDrawRect(const Rect& rect);
    gfx::Bitmap* SelectBlock(std::int32_t block);
    std::uint32_t BlockHeight() const;
    Rect GetContentRect();
    // The rendered image when NinePatchDraw is set, else the origin image.
    const gfx::Bitmap* DrawableImage();
    // Reads the markers and lays the parts out on DrawRect, then renders (ninepatch.cpp).
    void AnalyseNinePatch();
    void RenderParts();

    // --- The state of the analysis, for tools and tests
    bool Prepared() const { return prepared_; }
    std::int32_t CurrentBlock() const { return currentBlock_; }
    gfx::RawFormat RawFormat() const { return rawFormat_; }
    const Rect& WholeRect() const { return wholeRect_; }
    const Rect& SourceRect() const { return sourceRect_; }
    const Rect& DrawRect() const { return drawRect_; }
    // ContentRect as the analysis left it (GetContentRect falls back to DrawRect).
    const Rect& ContentRect() const { return contentRect_; }
    const TNinePatchSizeArray& SrcXParts() const { return srcXParts_; }
    const TNinePatchSizeArray& SrcYParts() const { return srcYParts_; }
    const TNinePatchSizeArray& DstXParts() const { return dstXParts_; }
    const TNinePatchSizeArray& DstYParts() const { return dstYParts_; }
    std::int32_t FixedWidth() const { return fixedWidth_; }
    std::int32_t FixedHeight() const { return fixedHeight_; }
    // Counts every replacement of the rendered image, so that an owner's copies of it can tell
    // whether they are still current.
    std::uint64_t RenderCount() const { return renderCount_; }

    static constexpr const char* ClassName() { return "TGdipImage"; }

  private:
    void adoptOrigin(std::shared_ptr<const gfx::Bitmap> bitmap);
    void takeDecoded(gfx::DecodeResult decoded, const char* where);
    void changed();
    bool hasRendered() const { return rendered_ != nullptr || emptyRendered_; }
    void renderPlain();
    // A transparent bitmap of one block at the target size (CurrentBlock kept within the strip).
    std::unique_ptr<gfx::Bitmap> blockCanvas(const Rect& area);
    // The rectangle the parts are laid out and rendered on: DrawRect, or DrawRect over
    // PartScale along each axis that has fixed parts.
    Rect laidRect() const;
    // The content rectangle laid out on laid, on DrawRect: each edge keeps its distance, at the
    // scale, from the side it lies nearest, so that fixed borders keep one size at every size.
    Rect contentOnDrawRect(const Rect& laid, const Rect& content) const;
    // DrawRect lies within reach of every screen and gives a block the limits allow, so that no
    // sum of the layout leaves 32 bits.
    bool drawable() const;
    bool layoutAxes(std::int32_t leftOffset, std::int32_t topOffset);

    void debugOutput(const std::string& text) const;

    platform::IDebugOutput* debugger_;
    platform::IFiles* files_;
    std::shared_ptr<const gfx::Bitmap> origin_;
    bool emptyOrigin_ = true;  // the pixel-less origin object of a new graphic
    std::unique_ptr<gfx::Bitmap> rendered_;
    bool emptyRendered_ = true;  // likewise for the rendered image
    bool loaded_ = false;
    std::wstring tag_;
    bool prepared_ = false;
    TNinePatchSizeArray srcXParts_;
    std::int32_t fixedWidth_ = 0;
    TNinePatchSizeArray srcYParts_;
    std::int32_t fixedHeight_ = 0;
    Rect wholeRect_;
    gfx::RawFormat rawFormat_ = gfx::RawFormat::None;
    Rect sourceRect_;
    Rect contentRect_;
    Rect drawRect_;
    bool ninePatchDraw_ = true;
    std::uint8_t blockCount_ = 1;
    double partScale_ = 1.0;
    std::optional<std::uint32_t> keyColour_;
    std::int32_t currentBlock_ = 1;
    TNinePatchSizeArray dstXParts_;
    TNinePatchSizeArray dstYParts_;
    std::uint64_t renderCount_ = 0;
};

}  // namespace guide::image
