// Triangulation of closed 2D outlines by ear clipping, for cap faces of extruded shapes.
// Works in place on the outline's own points: every triangle is a triple of indices into it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// ---- Outline tests ----

// Twice the clockwise area of the outline (x right, y up): the sum over its edges, the last
// point joined back to the first, of (x2 - x1) * (y2 + y1). Positive for a clockwise outline,
// negative for a counter-clockwise one, zero for no area (or lobes that cancel out).
double ClockwiseArea(std::span<const glm::vec2> outline);

// The index of the first point with a coordinate that is not a finite number, if any.
std::optional<std::size_t> FirstNonFinitePoint(std::span<const glm::vec2> outline);

// ---- Triangulation ----

// Replaces `triangles` with index triples into `outline` that cover it, each wound the way the
// outline runs (clockwise for a clockwise outline). A simple outline of n points, none repeated
// and no three consecutive in a line, gives n - 2 triangles. Consecutive repeated points are
// skipped; points in a line with their neighbours become corners of neighbouring triangles where
// they can, and no triangle of zero area is given. A self-crossing outline gives triangles
// between its own points that may overlap; the work stays bounded (at most about n^2 steps).
// Throws EngineError naming the first point that is not finite.
void TriangulateOutline(std::span<const glm::vec2> outline, std::vector<std::uint32_t>& triangles);

}  // namespace platform
