// A small anti-aliased rasterizer for the default pictures: shapes given by signed distances
// (negative inside), soft shadows from the same distances, straight-alpha colours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace guide::tools {

struct Colour {
    double r = 0, g = 0, b = 0, a = 0;  // 0..1, straight alpha
};
Colour rgb(std::uint32_t hex, double alpha = 1.0);

// Signed distance in pixels from a point to a shape's edge.
using Distance = std::function<double(double x, double y)>;

Distance roundedRect(double left, double top, double right, double bottom, double radius);
Distance capsule(double x0, double y0, double x1, double y1, double radius);
Distance triangle(double ax, double ay, double bx, double by, double cx, double cy);
Distance unite(Distance a, Distance b);
// The band of the given width along the edge, inside the shape.
Distance ring(Distance shape, double width);
Distance shifted(Distance shape, double dx, double dy);

// Shapes are given in the pixels of the picture at 96 DPI; a canvas of density 2 (a high-density
// picture) has twice as many pixels each way, but for the last column and row, which the picture
// class never draws, and draws the same shapes with them.
class Canvas {
  public:
    Canvas(int width, int height, int density = 1);
    int width() const { return width_; }
    int height() const { return height_; }
    // Fills the shape with a one-pixel anti-aliased edge.
    void fill(const Distance& shape, Colour colour);
    // A shadow that fades out over blur pixels around the shape.
    void shadow(const Distance& shape, Colour colour, double blur);
    // Fills with a vertical gradient from top colour to bottom colour over [y0, y1].
    void fillGradient(const Distance& shape, Colour top, Colour bottom, double y0, double y1);
    // Sets pixels exactly (no blending), for key colours that must stay exact.
    void set(const Distance& shape, std::uint32_t argb);
    std::uint32_t at(int x, int y) const;

  private:
    void blend(int x, int y, Colour c, double coverage);
    // The distance to the shape from the middle of a pixel of the canvas, in its pixels.
    double distance(const Distance& shape, int x, int y) const;
    int density_;
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// A nine-patch file: the inner picture plus its border markers, in inner coordinates.
struct Span {
    int from;
    int to;  // exclusive
};
struct NinePatchPicture {
    const Canvas* inner;
    std::vector<Span> stretchX;
    std::vector<Span> stretchY;
    Span contentX;
    Span contentY;
};

// The PNG file of the nine-patch, or an empty text when it cannot be encoded.
std::string encodeNinePatch(const NinePatchPicture& picture);

}  // namespace guide::tools
