// picture-sheet FOLDER OUT.png: every default picture at its natural size and stretched, each
// block of the strips, the pointer in its four mirrors and the scroll button turned for "down",
// on a dimmed checkerboard, so a look at one file shows how the pictures behave.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "command_line.h"

#include "image/gdipimage.h"
#include "native_backend.h"

namespace {

using guide::image::TGdipImage;
namespace gfx = guide::image::gfx;

struct Cell {
    std::unique_ptr<gfx::Bitmap> bitmap;
};

class Sheet {
  public:
    explicit Sheet(std::string folder) : folder_(std::move(folder)) {}

    // One row: the picture's cells left to right.
    void row(std::vector<std::unique_ptr<gfx::Bitmap>> cells) { rows_.push_back(std::move(cells)); }

    std::unique_ptr<TGdipImage> load(const std::string& name, int blocks = 1) {
        auto picture = std::make_unique<TGdipImage>(nullptr, &native_.files());
        if (!picture->LoadFromFile(folder_ + "/" + name)) {
            std::fprintf(stderr, "picture-sheet: cannot load %s\n", name.c_str());
            return nullptr;
        }
        picture->SetBlockCount(std::uint8_t(blocks));
        return picture;
    }

    std::unique_ptr<gfx::Bitmap> compose() const {
        const int pad = 14;
        int width = pad, height = pad;
        for (const auto& cells : rows_) {
            int w = pad, h = 0;
            for (const auto& c : cells) {
                w += (c ? c->width() : 0) + pad;
                h = std::max(h, c ? c->height() : 0);
            }
            width = std::max(width, w);
            height += h + pad;
        }
        auto sheet = gfx::Bitmap::create(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // A desktop-like checkerboard under the same dimming the overlay uses.
                bool dark = ((x / 16) + (y / 16)) % 2 == 0;
                sheet->setPixel(x, y, dark ? 0xFF4A5568 : 0xFF5F6B7D);
            }
        }
        auto surface = gfx::Surface::onBitmap(*sheet);
        int y = pad;
        for (const auto& cells : rows_) {
            int x = pad, h = 0;
            for (const auto& c : cells) {
                if (c) {
                    surface->drawImageAt(*c, x, y);
                    x += c->width() + pad;
                    h = std::max(h, c->height());
                }
            }
            y += h + pad;
        }
        return sheet;
    }

  private:
    std::string folder_;
    // The native file service, through which pictures are read.
    guide::tools::TNativeServices native_;
    std::vector<std::vector<std::unique_ptr<gfx::Bitmap>>> rows_;
};

std::unique_ptr<gfx::Bitmap> rendered(TGdipImage* picture, int width = 0, int height = 0,
                                      int block = 1) {
    if (!picture) {
        return nullptr;
    }
    if (width > 0) {
        picture->SetWidth(width);
    }
    if (height > 0) {
        picture->SetHeight(height);
    }
    gfx::Bitmap* image = picture->SelectBlock(block);
    return image ? image->clone() : nullptr;
}

std::unique_ptr<gfx::Bitmap> flipped(std::unique_ptr<gfx::Bitmap> b, bool x, bool y) {
    if (b && x) {
        b->rotateFlip(gfx::RotateFlip::FlipX);
    }
    if (b && y) {
        b->rotateFlip(gfx::RotateFlip::FlipY);
    }
    return b;
}

// The mask as the overlay draws it: at its alpha factor over the desktop.
std::unique_ptr<gfx::Bitmap> dimmed(std::unique_ptr<gfx::Bitmap> mask, std::uint8_t alpha) {
    if (!mask) {
        return nullptr;
    }
    auto out = gfx::Bitmap::create(mask->width(), mask->height());
    auto s = gfx::Surface::onBitmap(*out);
    s->drawImage(*mask, {0, 0, mask->width(), mask->height()},
                 {0, 0, mask->width(), mask->height()}, alpha);
    return out;
}

}  // namespace

constexpr const char* kUsage =
    "usage: picture-sheet FOLDER OUT.png\n"
    "  writes the contact sheet of the default pictures in FOLDER (each at its own size and\n"
    "  stretched) to OUT.png\n"
    "  --help  this text\n";

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (guide::tools::asksForHelp(args)) {
        return guide::tools::printHelp(std::cout, kUsage);
    }
    if (const auto wrong = guide::tools::rejectUnlessPlain(
            args, 2, std::cerr, "picture-sheet", "a folder and a picture file, please", kUsage)) {
        return *wrong;
    }
    Sheet sheet(argv[1]);
    auto one = [](std::unique_ptr<gfx::Bitmap> a, std::unique_ptr<gfx::Bitmap> b) {
        std::vector<std::unique_ptr<gfx::Bitmap>> v;
        v.push_back(std::move(a));
        v.push_back(std::move(b));
        return v;
    };
    auto mask = sheet.load("maskBackground.png");
    auto m1 = dimmed(rendered(mask.get()), 110);
    sheet.row(one(std::move(m1), dimmed(rendered(mask.get(), 260, 90), 110)));
    auto light = sheet.load("HighLight.png");
    auto l1 = rendered(light.get());
    sheet.row(one(std::move(l1), rendered(light.get(), 140, 64)));
    auto box = sheet.load("MessageBox.png");
    auto b1 = rendered(box.get());
    sheet.row(one(std::move(b1), rendered(box.get(), 340, 190)));
    {
        auto p = sheet.load("Pointer.png");
        std::vector<std::unique_ptr<gfx::Bitmap>> cells;
        for (int m = 0; m < 4; ++m) {
            cells.push_back(flipped(rendered(p.get()), m & 1, m & 2));
        }
        sheet.row(std::move(cells));
    }
    for (const char* name : {"button.png", "scrollBtn.png", "scrollMid.png"}) {
        auto strip = sheet.load(name);
        std::vector<std::unique_ptr<gfx::Bitmap>> cells;
        if (strip) {
            // As the overlay loads a button: the block size from the whole strip.
            gfx::Bitmap* whole = strip->Image();
            int w = whole ? whole->width() : 0;
            int h = whole ? whole->height() / 3 : 0;
            strip->SetBlockCount(3);
            for (int block = 1; block <= 3; ++block) {
                cells.push_back(rendered(strip.get(), w, h, block));
            }
            if (std::string(name) == "scrollBtn.png") {
                cells.push_back(flipped(rendered(strip.get(), w, h, 1), true, true));
            }
            for (int block = 1; block <= 3; ++block) {
                cells.push_back(rendered(strip.get(), w * 2, h, block));
            }
        }
        sheet.row(std::move(cells));
    }
    auto out = sheet.compose();
    auto bytes = out->encode(gfx::RawFormat::Png);
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    if (!bytes || !file.write(bytes->data(), std::streamsize(bytes->size()))) {
        std::fprintf(stderr, "picture-sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
