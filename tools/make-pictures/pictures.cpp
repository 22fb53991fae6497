// One calm look for every default picture: a slate dimming layer, an accent-blue highlight ring
// around a white (key-coloured) hole, an accent pointer outlined in white, a white card with a
// soft shadow, and accent buttons and quiet scroll-bar parts with three states each.
//
// Every canvas is one column and one row wider than what a picture shows at its natural size:
// the class drops the last inner column and row there.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "raster.h"

namespace guide::tools {
namespace {

constexpr std::uint32_t kAccent = 0x2F6FEB;
constexpr std::uint32_t kInk = 0x0F172A;

Distance grown(Distance shape, double by) {
    return [=](double x, double y) { return shape(x, y) - by; };
}

struct Built {
    std::unique_ptr<Canvas> canvas;
    NinePatchPicture patch;
};

std::string encoded(const Built& built) {
    return encodeNinePatch(built.patch);
}

Built mask(int density) {
    auto c = std::make_unique<Canvas>(7, 7, density);
    c->fill(roundedRect(-1, -1, 8, 8, 0), rgb(0x111827));
    return {std::move(c), {nullptr, {{0, 7}}, {{0, 7}}, {0, 6}, {0, 6}}};
}

Built highlight(int density) {
    auto c = std::make_unique<Canvas>(29, 29, density);
    Distance outer = roundedRect(1, 1, 27, 27, 9);
    Distance inner = roundedRect(4, 4, 24, 24, 6);  // the ring's inner edge
    c->shadow(outer, rgb(0xFFFFFF, 0.45), 3);
    // No glow within the ring, so that its inner edge blends with what the frame lies over.
    c->set(grown(inner, 1), 0x00000000);
    c->fill(ring(outer, 3), rgb(kAccent));
    // The hole: exact white (the key colour) wherever the ring covers less than half a pixel. A
    // blend of the ring with white would stay inside the frame as a pale fleck at its corners.
    c->set(inner, 0xFFFFFFFF);
    return {std::move(c), {nullptr, {{12, 16}}, {{12, 16}}, {4, 24}, {4, 24}}};
}

Built pointer(int density) {
    auto c = std::make_unique<Canvas>(73, 61, density);
    const double tx = 6, ty = 6, ex = 50, ey = 40;
    const double len = std::hypot(ex - tx, ey - ty);
    const double dx = (ex - tx) / len, dy = (ey - ty) / len;
    const double bx = tx + dx * 15, by = ty + dy * 15;
    Distance head = grown(
        triangle(tx + dx * 1.5, ty + dy * 1.5, bx - dy * 7, by + dx * 7, bx + dy * 7, by - dx * 7),
        1.0);
    Distance arrow = unite(head, capsule(bx - dx * 2, by - dy * 2, ex, ey, 2.2));
    c->shadow(shifted(arrow, 0, 1.5), rgb(kInk, 0.45), 4);
    c->fill(grown(arrow, 1.6), rgb(0xFFFFFF));
    c->fill(arrow, rgb(kAccent));
    // Content from the tip (the target) to where the message box's content begins.
    return {std::move(c), {nullptr, {{62, 66}}, {{50, 54}}, {6, 66}, {6, 54}}};
}

Built messageBox(int density) {
    auto c = std::make_unique<Canvas>(101, 101, density);
    Distance card = roundedRect(5, 3, 95, 96, 12);
    c->shadow(shifted(card, 0, 1.5), rgb(kInk, 0.30), 7);
    c->fill(card, rgb(0xFFFFFF));
    c->fill(ring(card, 1), rgb(0xDCE3EC));
    return {std::move(c), {nullptr, {{48, 52}}, {{48, 52}}, {22, 78}, {20, 74}}};
}

// Three states stacked: normal, under the mouse, pressed.
template <typename DrawState>
std::unique_ptr<Canvas> strip(int width, int blockHeight, int density, DrawState draw) {
    auto c = std::make_unique<Canvas>(width + 1, blockHeight * 3 + 1, density);
    for (int state = 0; state < 3; ++state) {
        draw(*c, state, double(state * blockHeight));
    }
    return c;
}

Built button(int density) {
    const std::uint32_t top[3] = {0x3B7BF0, 0x5590F7, 0x2458C8};
    const std::uint32_t bottom[3] = {0x2C66DC, 0x427FEE, 0x1E4CB0};
    auto c = strip(80, 28, density, [&](Canvas& canvas, int state, double y) {
        double press = state == 2 ? 1 : 0;
        Distance body = roundedRect(1, y + 1 + press, 79, y + 26 + press, 8);
        if (state != 2) {
            canvas.shadow(shifted(body, 0, 1), rgb(kInk, 0.25), 2);
        }
        canvas.fillGradient(body, rgb(top[state]), rgb(bottom[state]), y + 1, y + 27);
        canvas.fill(ring(body, 1), rgb(state == 2 ? 0x1A47A6 : 0x2A5FCF, 0.6));
    });
    return {std::move(c), {nullptr, {{36, 44}}, {{8, 20}}, {8, 72}, {4, 24}}};
}

Built scrollButton(int density) {
    const std::uint32_t fill[3] = {0xE8EDF5, 0xDCE6F8, 0xC7D7F4};
    const std::uint32_t mark[3] = {0x64748B, kAccent, 0x1E4CB0};
    auto c = strip(14, 14, density, [&](Canvas& canvas, int state, double y) {
        canvas.fill(roundedRect(0.5, y + 0.5, 13.5, y + 13.5, 4), rgb(fill[state]));
        // A chevron pointing up; the down button is this picture turned half a circle.
        Distance chevron =
            unite(capsule(4, y + 8.5, 7, y + 5.5, 1.15), capsule(7, y + 5.5, 10, y + 8.5, 1.15));
        canvas.fill(chevron, rgb(mark[state]));
    });
    // Single stretch lines at the chevron's apex and just below it: stretched, the chevron
    // flattens at the top instead of breaking apart.
    return {std::move(c), {nullptr, {{7, 8}}, {{10, 12}}, {2, 12}, {2, 12}}};
}

Built scrollThumb(int density) {
    const std::uint32_t fill[3] = {0xC3CCDA, 0x9DB1D0, kAccent};
    auto c = strip(8, 30, density, [&](Canvas& canvas, int state, double y) {
        canvas.fill(roundedRect(1, y + 1, 7, y + 29, 3), rgb(fill[state]));
    });
    return {std::move(c), {nullptr, {{3, 5}}, {{8, 22}}, {1, 7}, {2, 28}}};
}

// The markers of a picture at 96 DPI, for its canvas of that density (of size pixels).
std::vector<Span> denser(const std::vector<Span>& spans, int density, int size) {
    std::vector<Span> scaled;
    for (const Span& s : spans) {
        scaled.push_back({s.from * density, std::min(s.to * density, size)});
    }
    return scaled;
}

}  // namespace

std::vector<PictureFile> defaultPictures(int density) {
    std::vector<PictureFile> files;
    const std::string suffix = density > 1 ? "@" + std::to_string(density) + "x" : "";
    auto add = [&](const std::string& name, Built built) {
        NinePatchPicture& patch = built.patch;
        patch.inner = built.canvas.get();
        const int w = patch.inner->width();
        const int h = patch.inner->height();
        patch.stretchX = denser(patch.stretchX, density, w);
        patch.stretchY = denser(patch.stretchY, density, h);
        patch.contentX = denser({patch.contentX}, density, w).front();
        patch.contentY = denser({patch.contentY}, density, h).front();
        files.push_back({name + suffix + ".png", encoded(built)});
    };
    add("maskBackground", mask(density));
    add("HighLight", highlight(density));
    add("Pointer", pointer(density));
    add("MessageBox", messageBox(density));
    add("button", button(density));
    add("scrollBtn", scrollButton(density));
    add("scrollMid", scrollThumb(density));
    return files;
}

}  // namespace guide::tools
