/*
 * Paints shapes onto a canvas by asking, at each pixel's centre, how far that point lies from a
 * shape's edge, and turning the distance into coverage. The shape functions return closures that
 * own copies of their arguments, so they nest freely and outlive the call that made them. Fill and
 * Shadow both go through Blend, which composites over what is already there, so calls must run
 * from back to front.
 */
#include "ui_paint.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "stable_math.h"

namespace assetgen {

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height) {}

glm::vec4 Canvas::At(int x, int y) const {
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void Canvas::Blend(int x, int y, glm::vec4 color, float coverage) {
    const float alpha = color.a * coverage;
    // Leaving here keeps outAlpha above zero, so the division below never meets 0 / 0.
    if (alpha <= 0.0f) {
        return;
    }
    glm::vec4& pixel = _pixels[static_cast<std::size_t>(y) * _width + x];
    // Paint at 0.5 over a pixel at 0.5 gives 0.75; the new colour then weighs 0.5 / 0.75, two
    // thirds.
    const float outAlpha = alpha + pixel.a * (1.0f - alpha);
    const glm::vec3 rgb =
        (glm::vec3(color) * alpha + glm::vec3(pixel) * pixel.a * (1.0f - alpha)) / outAlpha;
    pixel = glm::vec4(rgb, outAlpha);
}

void Canvas::Fill(const Shape& shape, glm::vec4 color) {
    Fill(shape, [color](glm::vec2) { return color; });
}

void Canvas::Fill(const Shape& shape, const std::function<glm::vec4(glm::vec2)>& paint) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // Rows count from the top but points from the bottom: row 0 of a 192-pixel canvas
            // samples y = 191.5.
            const glm::vec2 at(static_cast<float>(x) + 0.5f,
                               static_cast<float>(_height - y) - 0.5f);
            const float coverage = std::clamp(0.5f - shape(at), 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(x, y, paint(at), coverage);
            }
        }
    }
}

void Canvas::Shadow(const Shape& shape, glm::vec2 offset, float blur, glm::vec4 color) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const glm::vec2 at(static_cast<float>(x) + 0.5f,
                               static_cast<float>(_height - y) - 0.5f);
            // Looking up `at - offset` moves the shadow by +offset: for (0, -6), the point at y =
            // 10 reads the shape at y = 16.
            Blend(x, y, color, 1.0f - SmoothStep(-blur, blur, shape(at - offset)));
        }
    }
}

Shape RoundBox(glm::vec2 centre, glm::vec2 halfSize, float radius) {
    return [=](glm::vec2 p) {
        // `halfSize` includes the rounding: the box shrinks by the radius here and gets it back
        // below.
        const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    };
}

Shape Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a;
        const glm::vec2 ba = b - a;
        // `a` and `b` must differ, or this divides zero by zero.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

Shape Polygon(std::vector<glm::vec2> corners) {
    return [corners = std::move(corners)](glm::vec2 p) {
        float nearest = glm::dot(p - corners[0], p - corners[0]);
        float sign = 1.0f;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
            const glm::vec2 edge = corners[j] - corners[i];
            const glm::vec2 w = p - corners[i];
            const glm::vec2 b =
                w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::dot(b, b));
            // The half-open test counts a corner level with `p` for only one of two edges passing
            // through it, so the sign flips once per crossing. Corners may go round either way.
            const bool c1 = p.y >= corners[i].y;
            const bool c2 = p.y < corners[j].y;
            const bool c3 = edge.x * w.y > edge.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(nearest);
    };
}

Shape Ellipse(glm::vec2 centre, glm::vec2 radii) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = p - centre;
        const float k0 = glm::length(q / radii);
        const float k1 = glm::length(q / (radii * radii));
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
    };
}

Shape Outline(Shape shape, float width) {
    return [shape = std::move(shape), width](glm::vec2 p) { return std::abs(shape(p)) - width; };
}

Shape Grow(Shape shape, float amount) {
    return [shape = std::move(shape), amount](glm::vec2 p) { return shape(p) - amount; };
}

Shape Union(std::initializer_list<Shape> shapes) {
    // Copied into a vector because an initializer_list's array dies with the call. The list must
    // not be empty.
    return [list = std::vector<Shape>(shapes)](glm::vec2 p) {
        float d = list.front()(p);
        for (std::size_t i = 1; i < list.size(); ++i) {
            d = std::min(d, list[i](p));
        }
        return d;
    };
}

Shape Subtract(Shape shape, Shape cut) {
    return [shape = std::move(shape), cut = std::move(cut)](glm::vec2 p) {
        return std::max(shape(p), -cut(p));
    };
}

Shape Intersect(Shape shape, Shape keep) {
    return [shape = std::move(shape), keep = std::move(keep)](glm::vec2 p) {
        return std::max(shape(p), keep(p));
    };
}

}  // namespace assetgen
