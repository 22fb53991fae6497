// The picture class: origin image, rectangles, blocks, loading and saving. The nine-patch
// analysis and the render are in ninepatch.cpp.
#include "image/gdipimage.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>

#include "platform/codepage.h"
#include "text/blanks.h"
#include "text/ignore_case.h"

namespace guide::image {
namespace {

// The extension with its dot, lower-cased and without surrounding blanks.
std::string saveExtension(const std::string& name) {
    // The dot counts only when it follows the last path separator: "dir.x/name" has no extension
    // and gives an empty string, while "dir/Pic.PNG " gives ".png".
    const auto delimiter = name.find_last_of("\\/:");
    const auto dot = name.find_last_of('.');
    std::string ext;
    if (dot != std::string::npos && (delimiter == std::string::npos || dot > delimiter)) {
        ext = std::string(text::trimBlanks(std::string_view(name).substr(dot)));
    }
    std::transform(ext.begin(), ext.end(), ext.begin(), text::foldAsciiCase);
    return ext;
}

// Expects the form saveExtension returns, since the comparison is exact: ".jpg" matches but
// ".jpeg" does not. When nothing matches, format is left unset, so a caller must test the result
// before reading it.
bool formatForExtension(const std::string& ext, gfx::RawFormat& format) {
    static const std::pair<const char*, gfx::RawFormat> table[] = {
        {".png", gfx::RawFormat::Png}, {".jpg", gfx::RawFormat::Jpeg},
        {".bmp", gfx::RawFormat::Bmp}, {".ico", gfx::RawFormat::Icon},
        {".gif", gfx::RawFormat::Gif}, {".emf", gfx::RawFormat::Emf},
        {".wmf", gfx::RawFormat::Wmf},
    };
    for (const auto& [name, value] : table) {
        if (ext == name) {
            format = value;
            return true;
        }
    }
    return false;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const TNinePatchSize& part) {
    return out << "(" << part.Start << ", " << part.Stop << ", "
               << (part.Stretch ? "stretch" : "fixed") << ")";
}

TGdipImage::TGdipImage(platform::IDebugOutput* debugger, platform::IFiles* files)
    : debugger_(debugger), files_(files) {
    ResetAnalysis(true, true);
}

TGdipImage::~TGdipImage() = default;

// Forgets what the analysis derived but leaves origin_ and rendered_ alone. clearLoaded also drops
// the rectangles taken from the origin image, and clearTarget drops DrawRect. The property setters
// pass false for both, because the picture and its target remain valid and only the layout is
// stale.
void TGdipImage::ResetAnalysis(bool clearLoaded, bool clearTarget) {
    if (clearLoaded) {
        loaded_ = false;
        wholeRect_ = {};
        sourceRect_ = {};
    }
    prepared_ = false;
    srcXParts_.clear();
    srcYParts_.clear();
    fixedWidth_ = 0;
    fixedHeight_ = 0;
    contentRect_ = {};
    if (clearTarget) {
        drawRect_ = {};
    }
}

void TGdipImage::ResetRects() {
    if (!origin_) {
        wholeRect_ = sourceRect_ = drawRect_ = {};
        return;
    }
    // Right and Bottom name the last pixel. A 20 × 12 picture gets a whole rectangle of 0, 0, 19,
    // 11 and, as a nine-patch, a source of 1, 1, 18, 10 without the marker border; GetWidth then
    // gives 18 - 1 = 17.
    wholeRect_ = {0, 0, origin_->width() - 1, origin_->height() - 1};
    sourceRect_ = wholeRect_;
    if (ninePatchDraw_) {
        sourceRect_ = {1, 1, origin_->width() - 2, origin_->height() - 2};
    }
    drawRect_ = sourceRect_;
}

// The common path for replacing the origin image, null included. ResetRects comes last because it
// measures the new origin_. loaded_ becomes true even for null, so callers that end up without a
// picture must set it to false afterwards.
void TGdipImage::adoptOrigin(std::shared_ptr<const gfx::Bitmap> bitmap) {
    ResetAnalysis(true, true);
    origin_ = std::move(bitmap);
    emptyOrigin_ = false;
    // A new picture never shows what was rendered from the previous one.
    rendered_.reset();
    // With rendered_ null, this flag alone makes hasRendered() true.
    emptyRendered_ = true;
    ++renderCount_;
    rawFormat_ = origin_ ? origin_->rawFormat() : gfx::RawFormat::None;
    loaded_ = true;
    ResetRects();
}

void TGdipImage::SetOriginImage(const gfx::Bitmap* bitmap) {
    // Passing the held image itself is a no-op, which spares the copy and keeps the current
    // analysis.
    if (bitmap != nullptr && bitmap == origin_.get()) {
        return;
    }
    if (!bitmap) {
        ResetAnalysis(true, true);
        // ResetAnalysis has just cleared the rectangles, but origin_ is still held, so they are
        // measured again from it.
        ResetRects();
        return;
    }
    adoptOrigin(bitmap->clone());
}

void TGdipImage::SetSharedOrigin(std::shared_ptr<const gfx::Bitmap> bitmap) {
    if (bitmap != nullptr && bitmap == origin_) {
        return;
    }
    // Must be read before the move below, which leaves bitmap null.
    const bool decoded = bitmap != nullptr;
    adoptOrigin(std::move(bitmap));
    loaded_ = decoded;
}

void TGdipImage::debugOutput(const std::string& text) const {
    if (debugger_) {
        debugger_->debugOutput(text);
    }
}

// Both loaders end here. A failure is reported, not thrown, and it also discards the picture held
// before: the graphic is left without an origin image.
void TGdipImage::takeDecoded(gfx::DecodeResult decoded, const char* where) {
    if (decoded.bitmap) {
        adoptOrigin(std::move(decoded.bitmap));
        return;
    }
    debugOutput(std::string("[") + where + "]" + decoded.error);
    adoptOrigin(nullptr);
    loaded_ = false;
}

bool TGdipImage::LoadFromFile(const std::string& name) {
    const std::optional<std::string> content =
        files_ ? files_->readFile(name) : std::optional<std::string>();
    if (!content) {
        // A missing file service or a failed read is passed on as a decode result without a
        // bitmap, so it is handled exactly like a picture that does not decode.
        takeDecoded({nullptr, (files_ ? "cannot read " : "no file service to read ") + name},
                    "TGdipImage.LoadFromFile");
    } else {
        takeDecoded(gfx::Bitmap::decodeMemory(content->data(), content->size()),
                    "TGdipImage.LoadFromFile");
    }
    return origin_ != nullptr;
}

bool TGdipImage::LoadFromStream(std::istream& stream) {
    // A stream read to its end earlier may still have its fail bit set, and seekg would then do
    // nothing; clearing comes first.
    stream.clear();
    stream.seekg(0);
    std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        const std::string message = "the stream cannot be read";
        debugOutput("[TGdipImage.LoadFromStream]" + message);
        throw EImageError(message);
    }
    takeDecoded(gfx::Bitmap::decodeMemory(content.data(), content.size()),
                "TGdipImage.LoadFromStream");
    return origin_ != nullptr;
}

void TGdipImage::SaveToStream(std::ostream& stream) {
    if (!origin_ || !gfx::hasEncoder(gfx::mimeType(rawFormat_))) {
        return;
    }
    std::optional<std::string> bytes = origin_->encode(rawFormat_);
    // Stays empty on success; either failure below fills it, and both are then reported and thrown
    // in one place.
    std::string message;
    if (!bytes) {
        message = std::string("the picture cannot be encoded as ") + gfx::rawFormatName(rawFormat_);
    } else if (!stream.write(bytes->data(), std::streamsize(bytes->size()))) {
        message = "the stream cannot be written";
    }
    if (!message.empty()) {
        debugOutput("[TNinePatchImage.SaveToStream]" + message);
        throw EImageError(message);
    }
}

void TGdipImage::SaveToFile(const std::string& name) {
    std::string ext = saveExtension(name);
    gfx::RawFormat format;
    if (!formatForExtension(ext, format)) {
        throw EImageError(platform::codepage::toInternal("不支持的保存格式:") + ext);
    }
    // The format outlasts this call: later SaveToStream calls encode in it too, until another save
    // or a new origin image changes it.
    rawFormat_ = format;
    if (!files_) {
        throw EImageError("cannot create " + name);
    }
    // The picture is encoded in memory first, so an encoding error is thrown before the file
    // service is asked to write anything.
    std::ostringstream bytes;
    SaveToStream(bytes);
    if (!files_->writeFile(name, bytes.str())) {
        throw EImageError("cannot write " + name);
    }
}

void TGdipImage::changed() {
    if (OnChange) {
        OnChange(*this);
    }
}

// Only the origin image is taken over; block count, part scale, key colour and DrawRect settings
// are not copied from the source. A null source or the graphic itself returns before changed(), so
// OnChange is not called for them.
void TGdipImage::Assign(const TGdipImage* source) {
    if (!source) {
        SetOriginImage(nullptr);
        return;
    }
    if (source == this) {
        return;
    }
    if (source->origin_) {
        SetOriginImage(source->origin_.get());
    } else {
        adoptOrigin(nullptr);
        emptyOrigin_ = source->emptyOrigin_;
        // adoptOrigin has set this to true, although no pixels were taken.
        loaded_ = false;
    }
    changed();
}

void TGdipImage::AssignTo(TGdipImage& dest) {
    if (dest.GetEmpty()) {
        // AssignError does not return, so an empty dest is never modified.
        AssignError(ClassName());
    }
    dest.SetOriginImage(origin_.get());
    changed();
}

void TGdipImage::AssignError(const char* sourceClass) const {
    throw EImageError(std::string("Cannot assign a ") + (sourceClass ? sourceClass : "nil") +
                      " to a " + ClassName());
}

// Each side is encoded in its own raw format, so equal pixels held as PNG and as BMP compare as
// different. GetEmpty runs the analysis on both graphics, and an encoding failure leaves here as
// an EImageError.
bool TGdipImage::Equals(TGdipImage& other) {
    bool empty = GetEmpty();
    if (empty != other.GetEmpty()) {
        return false;
    }
    if (empty) {
        return true;
    }
    std::ostringstream mine;
    std::ostringstream theirs;
    SaveToStream(mine);
    other.SaveToStream(theirs);
    return mine.str() == theirs.str();
}

bool TGdipImage::GetEmpty() {
    AnalyseNinePatch();
    return !hasRendered();
}

namespace {

// Lets edges be added and subtracted in 64 bits without wrapping: a rectangle from -2000000000 to
// 2000000000 has a width of 4000000000, which is reported as 2147483647.
std::int32_t saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void TGdipImage::SetDrawRect(const Rect& rect) {
    // Setting the same rectangle again keeps the analysis, so repeated drawing at one place does
    // not invalidate it.
    if (rect != drawRect_) {
        drawRect_ = rect;
        ResetAnalysis(false, false);
    }
}

std::int32_t TGdipImage::GetWidth() const {
    return saturated(std::int64_t{drawRect_.right} - drawRect_.left);
}

std::int32_t TGdipImage::GetHeight() const {
    return saturated(std::int64_t{drawRect_.bottom} - drawRect_.top);
}

void TGdipImage::SetWidth(std::int32_t value) {
    SetDrawRect({drawRect_.left, drawRect_.top, saturated(std::int64_t{drawRect_.left} + value),
                 drawRect_.bottom});
}

void TGdipImage::SetHeight(std::int32_t value) {
    // For a strip, value is the height of one block: 4 blocks of 20 give 4 * 20 + 1 = 81, which
    // GetHeight then reports. Dividing 81 by 4 in drawable() gives 20 again.
    const std::int64_t h = blockCount_ < 2 ? value : std::int64_t{value} * blockCount_ + 1;
    SetDrawRect({drawRect_.left, drawRect_.top, drawRect_.right, saturated(drawRect_.top + h)});
}

bool TGdipImage::drawable() const {
    // Far beyond any screen, and far enough from the ends of 32 bits for the parts added to it.
    constexpr std::int64_t kMaxEdge = std::int64_t{1} << 29;
    for (const std::int64_t edge :
         {drawRect_.left, drawRect_.top, drawRect_.right, drawRect_.bottom}) {
        if (edge < -kMaxEdge || edge > kMaxEdge) {
            return false;
        }
    }
    // Both edges are now within 2^29 of zero, so their distance is at most 2^30. The limits apply
    // to one block, not to the whole strip, since one block is rendered at a time.
    const std::int64_t height = std::int64_t{drawRect_.bottom} - drawRect_.top;
    return gfx::sizeAllowed(std::int64_t{drawRect_.right} - drawRect_.left,
                            blockCount_ > 1 ? height / blockCount_ : height);
}

void TGdipImage::SetBlockCount(std::uint8_t count) {
    if (count != blockCount_) {
        blockCount_ = count;
        ResetAnalysis(false, false);
    }
}

void TGdipImage::SetPartScale(double scale) {
    // The first test also rejects NaN, for which every ordered comparison is false.
    if (scale > 0 && scale != partScale_) {
        partScale_ = scale;
        ResetAnalysis(false, false);
    }
}

void TGdipImage::SetKeyColour(std::optional<std::uint32_t> argb) {
    if (argb != keyColour_) {
        // Stored even at scale 1, so that a later SetPartScale, which resets the analysis, finds
        // the current key.
        keyColour_ = argb;
        // Only a resampled render shows the key otherwise.
        if (partScale_ != 1.0) {
            ResetAnalysis(false, false);
        }
    }
}

// The pointer belongs to this graphic and is valid only until the rendered image is next replaced,
// for example by loading another picture.
gfx::Bitmap* TGdipImage::Image() {
    AnalyseNinePatch();
    return rendered_.get();
}

gfx::Bitmap* TGdipImage::SelectBlock(std::int32_t block) {
    // The analysis comes first because RenderParts draws from the parts it lays out; a change of
    // block alone then needs only a new render.
    AnalyseNinePatch();
    if (block != currentBlock_) {
        currentBlock_ = block;
        RenderParts();
    }
    return rendered_.get();
}

std::uint32_t TGdipImage::BlockHeight() const {
    if (!origin_ || blockCount_ == 0) {
        return 0;
    }
    // The rows between the marker rows; a picture of fewer than two rows has none to share.
    return std::uint32_t(std::max(origin_->height() - 2, 0)) / blockCount_;
}

Rect TGdipImage::GetContentRect() {
    AnalyseNinePatch();
    return hasRendered() ? contentRect_ : drawRect_;
}

const gfx::Bitmap* TGdipImage::DrawableImage() {
    if (ninePatchDraw_) {
        AnalyseNinePatch();
        // The analysis may just have found the picture plain.
        if (ninePatchDraw_) {
            return rendered_.get();
        }
    }
    // Reached without any analysis when NinePatchDraw was off from the start. DrawTo then scales
    // the whole origin image to DrawRect.
    return origin_.get();
}

// The render is still laid out for DrawRect and then scaled as a whole into rect, so fixed parts
// are distorted when the two sizes differ.
void TGdipImage::Draw(gfx::Surface& surface, const Rect& rect) {
    if (gfx::Bitmap* image = Image()) {
        surface.drawImage(*image, platform::boxOf(rect), {0, 0, image->width(), image->height()});
    }
}

void TGdipImage::DrawTo(gfx::Surface& surface) {
    if (const gfx::Bitmap* image = DrawableImage()) {
        surface.drawImage(*image, platform::boxOf(drawRect_),
                          {0, 0, image->width(), image->height()});
    }
}

namespace {
// Throws instead of returning null, so callers may dereference the result directly.
std::unique_ptr<gfx::Surface> deviceSurface(std::uintptr_t dc) {
    auto surface = gfx::Surface::onDeviceContext(dc);
    if (!surface) {
        throw EImageError("drawing on a device context is not available here");
    }
    return surface;
}
}  // namespace

void TGdipImage::Draw(std::uintptr_t dc, const Rect& rect) {
    Draw(*deviceSurface(dc), rect);
}

void TGdipImage::DrawTo(std::uintptr_t dc) {
    // Checked before a surface is made, so a graphic with nothing to draw does not raise where
    // device contexts are unavailable.
    if (DrawableImage()) {
        DrawTo(*deviceSurface(dc));
    }
}

void TGdipImage::DrawTo(std::uintptr_t dc, const Rect& rect) {
    // The rectangle stays as DrawRect after the call and so changes what GetWidth and GetHeight
    // report.
    SetDrawRect(rect);
    DrawTo(dc);
}

void TGdipImage::DrawTo(std::uintptr_t dc, const Rect& rect, Rect& content) {
    SetDrawRect(rect);
    // Must follow SetDrawRect, which clears the old content rectangle when the target changes;
    // GetContentRect runs the analysis for the new one.
    content = GetContentRect();
    DrawTo(dc);
}

}  // namespace guide::image
