// Nine-patch analysis and render of TGdipImage: the markers of the one-pixel border say which
// columns and rows stretch (top row, left column) and where the content lies (bottom row, right
// column); the parts are laid out on DrawRect and drawn into the rendered image.
#include <algorithm>
#include <cmath>

#include "image/gdipimage.h"

namespace guide::image {
namespace {

enum class Alpha { Clear, Solid, Partial };

Alpha classify(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    return a == 0 ? Alpha::Clear : a == 255 ? Alpha::Solid : Alpha::Partial;
}

// Halves go to the even neighbour.
std::int32_t nearest(double v) {
    return std::int32_t(std::nearbyint(v));
}

// Reads one marker line: pixel(i) for i = 1 .. last gives the parts, the last closing at last.
template <typename Pixel>
TNinePatchSizeArray markerParts(Pixel pixel, std::int32_t last, std::int32_t& fixed) {
    TNinePatchSizeArray parts;
    enum class Run { None, Fixed, Stretch } open = Run::None;
    std::int32_t start = 0;
    for (std::int32_t i = 1; i <= last; ++i) {
        switch (classify(pixel(i))) {
            case Alpha::Clear:
                if (open == Run::Stretch) {
                    parts.push_back({start, i, true});
                    open = Run::None;
                }
                if (open != Run::Fixed) {
                    open = Run::Fixed;
                    start = i;
                }
                break;
            case Alpha::Solid:
                if (open == Run::Fixed) {
                    parts.push_back({start, i, false});
                    fixed += i - start;
                    open = Run::None;
                }
                if (open != Run::Stretch) {
                    open = Run::Stretch;
                    start = i;
                }
                break;
            case Alpha::Partial:
                break;
        }
    }
    if (open == Run::Fixed) {
        parts.push_back({start, last, false});
        fixed += last - start;
    } else if (open == Run::Stretch) {
        parts.push_back({start, last, true});
    }
    return parts;
}

// The content span along a line: from the first solid pixel to the first clear one after it.
template <typename Pixel>
void contentSpan(Pixel pixel, std::int32_t last, std::int32_t& from, std::int32_t& to) {
    bool open = false;
    for (std::int32_t i = 1; i <= last; ++i) {
        Alpha a = classify(pixel(i));
        if (!open && a == Alpha::Solid) {
            from = i;
            open = true;
        } else if (open && a == Alpha::Clear) {
            to = i;
            return;
        }
    }
    if (open) {
        to = last;
    }
}

// The first of count lines holding a non-clear pixel among the inner positions 1 .. span - 2;
// -1 when there is none. pixel(line, position).
template <typename Pixel>
std::int32_t firstMarkedLine(std::int32_t count, std::int32_t span, Pixel pixel) {
    for (std::int32_t line = 0; line < count; ++line) {
        for (std::int32_t i = 1; i < span - 1; ++i) {
            if (classify(pixel(line, i)) != Alpha::Clear) {
                return line;
            }
        }
    }
    return -1;
}

// Where one axis lands on the target.
struct AxisLayout {
    std::int32_t offset;     // marker row or column index
    double scale;            // growth of the stretch parts
    std::int32_t drawStart;  // DrawRect.Left or Top
    std::int32_t drawStop;   // DrawRect.Right or Bottom
    std::int32_t contentFrom;
    std::int32_t contentTo;
    bool dropStretch;  // the target is lower than the fixed rows
};

// Lays out one axis (source parts move by the offset in place); lo and hi are the content edges.
TNinePatchSizeArray layoutAxis(TNinePatchSizeArray& src, const AxisLayout& a, std::int32_t& lo,
                               std::int32_t& hi) {
    TNinePatchSizeArray dst(src.size());
    const std::int32_t cl = a.contentFrom;
    const std::int32_t cr = a.contentTo;
    for (std::size_t i = 0; i < src.size(); ++i) {
        TNinePatchSize& s = src[i];
        TNinePatchSize& d = dst[i];
        d.Stretch = s.Stretch;
        s.Start += a.offset;
        s.Stop += a.offset;
        d.Start = i == 0 ? a.drawStart : dst[i - 1].Stop;
        const std::int32_t length = s.Stop - s.Start;
        if (!s.Stretch) {
            d.Stop = d.Start + length;
        } else {
            d.Stop = a.dropStretch ? d.Start : d.Start + nearest(length * a.scale);
            const std::int32_t growth = d.Stop - d.Start - length;
            auto scaledTo = [&](std::int32_t edge) {
                return a.dropStretch ? d.Start : d.Start + nearest((edge - s.Start) * a.scale);
            };
            if (cl <= s.Start && s.Start < cr) {
                hi = s.Stop <= cr ? hi + growth : scaledTo(cr);
            } else if (s.Start < cl && s.Stop <= cl) {
                lo += growth - 1;
                hi += growth - 1;
            } else if (s.Start < cl && cl < s.Stop) {
                lo = scaledTo(cl);
                hi = s.Stop <= cr ? hi + growth : scaledTo(cr);
            }
        }
        if (d.Stop < d.Start) {
            d.Stop = d.Start;
        }
    }
    if (!dst.empty()) {
        dst.back().Stop = a.drawStop;
    }
    return dst;
}

}  // namespace

void TGdipImage::AnalyseNinePatch() {
    if (prepared_) {
        return;
    }
    currentBlock_ = 1;
    fixedWidth_ = fixedHeight_ = 0;
    srcXParts_.clear();
    srcYParts_.clear();
    contentRect_ = {};
    if (!origin_) {
        return;
    }
    if (origin_->rawFormat() != gfx::RawFormat::Png) {
        ninePatchDraw_ = false;
        renderPlain();
        prepared_ = true;
        return;
    }
    auto pixels = origin_->lockPixels();
    if (!pixels) {
        return;
    }
    const std::int32_t w = pixels->width();
    const std::int32_t h = pixels->height();
    if (classify(pixels->at(0, 0)) != Alpha::Clear) {
        pixels.reset();
        ninePatchDraw_ = false;
        renderPlain();
        prepared_ = true;
        return;
    }
    ninePatchDraw_ = true;
    // The marker row: the first row with a non-clear pixel among the inner columns.
    const std::int32_t top =
        firstMarkedLine(h, w, [&](std::int32_t y, std::int32_t x) { return pixels->at(x, y); });
    if (top < 0) {
        return;
    }
    srcXParts_ =
        markerParts([&](std::int32_t x) { return pixels->at(x, top); }, w - 2, fixedWidth_);
    // The marker column likewise, among the inner rows.
    const std::int32_t left =
        firstMarkedLine(w, h, [&](std::int32_t x, std::int32_t y) { return pixels->at(x, y); });
    if (left < 0) {
        srcXParts_.clear();
        fixedWidth_ = 0;
        return;
    }
    srcYParts_ =
        markerParts([&](std::int32_t y) { return pixels->at(left, y); }, h - 2, fixedHeight_);
    contentSpan([&](std::int32_t x) { return pixels->at(x, h - 1); }, w - 2, contentRect_.left,
                contentRect_.right);
    if (contentRect_.right <= contentRect_.left) {
        contentRect_ = {};
    }
    contentSpan([&](std::int32_t y) { return pixels->at(w - 1, y); }, h - 2, contentRect_.top,
                contentRect_.bottom);
    if (contentRect_.bottom <= contentRect_.top) {
        contentRect_ = {};
    }
    pixels.reset();

    layoutAxes(left, top);
    RenderParts();
    prepared_ = true;
}

bool TGdipImage::layoutAxes(std::int32_t leftOffset, std::int32_t topOffset) {
    if (!drawable()) {
        dstXParts_.clear();
        dstYParts_.clear();
        return false;
    }
    const std::int32_t n = blockCount_;
    if (n > 1) {
        fixedHeight_ = fixedHeight_ - std::int32_t(BlockHeight()) * (n - 1) + 1;
    }
    const Rect area = laidRect();
    const std::int32_t srcW = sourceRect_.width();
    const std::int32_t dstW = area.width();
    const std::int32_t srcH = sourceRect_.height();
    const std::int32_t dstH = area.height();
    double scaleX = 1.0;
    if (fixedWidth_ < srcW && fixedWidth_ < dstW) {
        scaleX = double(dstW - fixedWidth_) / double(srcW - fixedWidth_);
    }
    double scaleY = 1.0;
    if (fixedHeight_ < srcH && fixedHeight_ < dstH) {
        if (n < 2) {
            scaleY = double(dstH - fixedHeight_) / double(srcH - fixedHeight_);
        } else {
            // A block whose stretch rows come to nothing in the source keeps its rows unscaled.
            double divisor = double(sourceRect_.bottom) / n - fixedHeight_;
            if (divisor != 0.0) {
                scaleY = (double(area.bottom - 2) / n - fixedHeight_) / divisor;
            }
        }
    }
    std::int32_t l = contentRect_.left, t = contentRect_.top;
    std::int32_t r = contentRect_.right, b = contentRect_.bottom;
    dstXParts_ = layoutAxis(
        srcXParts_,
        {leftOffset, scaleX, area.left, area.right, contentRect_.left, contentRect_.right, false},
        l, r);
    const bool lower = dstH <= fixedHeight_;
    dstYParts_ = layoutAxis(
        srcYParts_,
        {topOffset, scaleY, area.top, area.bottom, contentRect_.top, contentRect_.bottom, lower}, t,
        b);
    if (!srcYParts_.empty()) {
        const TNinePatchSize& s = srcYParts_.back();
        const TNinePatchSize& d = dstYParts_.back();
        // A last part without source rows has no ratio; the content edge then stays.
        if (s.Start <= contentRect_.bottom && s.Stop != s.Start) {
            double q = double(d.Stop - d.Start) / double(s.Stop - s.Start);
            if (lower && q > 0 && q < 1) {
                b = d.Start + nearest((contentRect_.bottom - s.Start) * q);
            }
        }
    }
    contentRect_ = area == drawRect_ ? Rect{l, t, r, b} : contentOnDrawRect(area, {l, t, r, b});
    return true;
}

Rect TGdipImage::laidRect() const {
    if (partScale_ == 1.0 || !drawable()) {
        return drawRect_;
    }
    auto hasFixed = [](const TNinePatchSizeArray& parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [](const TNinePatchSize& part) { return !part.Stretch; });
    };
    // Never less than a pixel where there is one to resample to.
    auto over = [this](std::int32_t length) {
        return length <= 0 ? length : std::max(1, nearest(length / partScale_));
    };
    Rect laid = drawRect_;
    if (hasFixed(srcXParts_)) {
        laid.right = laid.left + over(drawRect_.width());
    }
    if (hasFixed(srcYParts_)) {
        // A strip of blocks keeps its row of markers below the blocks.
        const std::int32_t n = blockCount_;
        laid.bottom = n > 1 ? laid.top + over(drawRect_.height() / n) * n + 1
                            : laid.top + over(drawRect_.height());
    }
    return laid;
}

Rect TGdipImage::contentOnDrawRect(const Rect& laid, const Rect& content) const {
    const std::int32_t n = blockCount_ > 1 ? blockCount_ : 1;
    const std::int32_t laidBottom = n > 1 ? laid.top + laid.height() / n : laid.bottom;
    const std::int32_t bottom = n > 1 ? drawRect_.top + drawRect_.height() / n : drawRect_.bottom;
    const bool acrossScaled = laid.width() != drawRect_.width();
    const bool downScaled = laid.height() != drawRect_.height();
    auto fromStart = [this](bool scaled, std::int32_t edge, std::int32_t start) {
        return scaled ? start + nearest((edge - start) * partScale_) : edge;
    };
    auto fromEnd = [this](bool scaled, std::int32_t edge, std::int32_t laidEnd, std::int32_t end) {
        return scaled ? end - nearest((laidEnd - edge) * partScale_) : edge;
    };
    return Rect{fromStart(acrossScaled, content.left, drawRect_.left),
                fromStart(downScaled, content.top, drawRect_.top),
                fromEnd(acrossScaled, content.right, laid.right, drawRect_.right),
                fromEnd(downScaled, content.bottom, laidBottom, bottom)};
}

std::unique_ptr<gfx::Bitmap> TGdipImage::blockCanvas(const Rect& area) {
    const std::int32_t n = blockCount_;
    if (currentBlock_ > n) {
        currentBlock_ = n;
    }
    // Blocks count from 1: one before the strip shows the first, and its offset stays small.
    if (currentBlock_ < 1) {
        currentBlock_ = 1;
    }
    if (!drawable()) {
        return nullptr;
    }
    std::int32_t height = area.height();
    if (n > 1) {
        height /= n;
    }
    return gfx::Bitmap::create(area.width(), height);
}

void TGdipImage::RenderParts() {
    if (!ninePatchDraw_) {
        renderPlain();
        return;
    }
    const std::int32_t n = blockCount_;
    // A strip with fewer rows than blocks has no block to show.
    const Rect area = laidRect();
    std::unique_ptr<gfx::Bitmap> canvas = n > 1 && BlockHeight() == 0 ? nullptr : blockCanvas(area);
    if (canvas && origin_) {
        auto surface = gfx::Surface::onBitmap(*canvas);
        const std::int32_t blockTop = std::int32_t(BlockHeight()) * (currentBlock_ - 1);
        for (std::size_t i = 0; i < srcXParts_.size() && i < dstXParts_.size(); ++i) {
            for (std::size_t j = 0; j < srcYParts_.size() && j < dstYParts_.size(); ++j) {
                const TNinePatchSize& sx = srcXParts_[i];
                const TNinePatchSize& sy = srcYParts_[j];
                const TNinePatchSize& dx = dstXParts_[i];
                const TNinePatchSize& dy = dstYParts_[j];
                gfx::Box source{sx.Start, blockTop + sy.Start, sx.Stop - sx.Start,
                                sy.Stop - sy.Start};
                gfx::Box dest{dx.Start - area.left, dy.Start - area.top, dx.Stop - dx.Start,
                              dy.Stop - dy.Start};
                if (n > 1 && j + 1 == srcYParts_.size()) {
                    source.height -= std::int32_t(BlockHeight()) * (n - 1);
                    dest.height -= ((area.bottom - 2) / n) * (n - 1);
                }
                // Pieces without area (and a last part forced before its start) draw nothing.
                if (source.width > 0 && source.height > 0 && dest.width > 0 && dest.height > 0) {
                    surface->drawImage(*origin_, dest, source);
                }
            }
        }
    }
    if (canvas && area != drawRect_) {
        // Fixed parts at another scale: the render on the smaller rectangle, grown to DrawRect.
        const std::int32_t height = n > 1 ? drawRect_.height() / n : drawRect_.height();
        canvas = keyColour_
                     ? gfx::resampledAroundKey(*canvas, drawRect_.width(), height, *keyColour_)
                     : gfx::resampled(*canvas, drawRect_.width(), height);
    }
    // The new bitmap itself becomes the rendered image: a copy of it would be the same pixels.
    rendered_ = std::move(canvas);
    emptyRendered_ = false;
    ++renderCount_;
}

void TGdipImage::renderPlain() {
    // A picture without markers shows its current block scaled to the target.
    const std::int32_t n = blockCount_ > 0 ? blockCount_ : 1;
    const std::int32_t block = origin_ ? origin_->height() / n : 0;
    // A strip with fewer rows than blocks has no block to show.
    std::unique_ptr<gfx::Bitmap> canvas = block > 0 ? blockCanvas(drawRect_) : nullptr;
    if (canvas && origin_) {
        auto surface = gfx::Surface::onBitmap(*canvas);
        surface->drawImage(*origin_, {0, 0, canvas->width(), canvas->height()},
                           {0, block * (std::max(currentBlock_, 1) - 1), origin_->width(), block});
    }
    contentRect_ = drawRect_;
    rendered_ = std::move(canvas);
    emptyRendered_ = false;
    ++renderCount_;
}

}  // namespace guide::image
