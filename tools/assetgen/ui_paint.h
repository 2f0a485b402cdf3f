// Painting interface art: shapes given as signed distances (negative inside, in pixels), filled
// with anti-aliased edges and soft shadows onto a canvas, composited one over the other.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace assetgen {

// Signed distance from a point to a shape's edge. [Units: pixels]
using Shape = std::function<float(glm::vec2)>;

// RGBA pixels with straight alpha; points are pixel units from the bottom-left corner.
class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The colour of the pixel in column `x`, row `y` counted from the top.
    glm::vec4 At(int x, int y) const;

    // Paints `shape` in `color` with a one-pixel soft edge, over what is there.
    void Fill(const Shape& shape, glm::vec4 color);
    // The same, each pixel's colour from `paint` at its centre.
    void Fill(const Shape& shape, const std::function<glm::vec4(glm::vec2)>& paint);
    // A shadow of `shape` moved by `offset`, its edge blurred over `blur` pixels each side.
    void Shadow(const Shape& shape, glm::vec2 offset, float blur, glm::vec4 color);

  private:
    void Blend(int x, int y, glm::vec4 color, float coverage);

    int _width;
    int _height;
    std::vector<glm::vec4> _pixels;
};

// ---- Shapes ----
Shape RoundBox(glm::vec2 centre, glm::vec2 halfSize, float radius);
Shape Circle(glm::vec2 centre, float radius);
// A stroke from `a` to `b` with round ends, `radius` wide each side.
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
Shape Polygon(std::vector<glm::vec2> corners);
// An ellipse (close to exact for moderate stretch).
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
// The band of `width` each side of `shape`'s edge.
Shape Outline(Shape shape, float width);
// `shape` grown by `amount` (shrunk for a negative one).
Shape Grow(Shape shape, float amount);
Shape Union(std::initializer_list<Shape> shapes);
// `shape` without what `cut` covers.
Shape Subtract(Shape shape, Shape cut);
// `shape` only where `keep` covers.
Shape Intersect(Shape shape, Shape keep);

}  // namespace assetgen
