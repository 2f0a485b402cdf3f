/*
 * Computes repeatable patterns from an integer hash and writes colours into images. Nothing is
 * stored between calls, so the same place and seed give the same value. The lattice patterns tile
 * because cell indices are wrapped before they are hashed, while Ripples measures its distances
 * across the edges instead.
 */
#include "texture_kit.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "stable_math.h"

namespace assetgen {

namespace {

// Wraps a lattice index into 0..period-1.
std::uint32_t Wrap(int index, int period) {
    // % keeps the sign of a negative index: with a period of 5, -1 stays -1, then becomes 4.
    return static_cast<std::uint32_t>(((index % period) + period) % period);
}

// The shortest offset from `a` to `b` on the square that repeats across its edges.
glm::vec2 WrappedOffset(glm::vec2 a, glm::vec2 b) {
    glm::vec2 offset = b - a;
    // Subtracting the nearest whole number leaves at most half a square: from 0.9 to 0.1 is -0.8,
    // which becomes 0.2.
    offset -= glm::vec2(std::floor(offset.x + 0.5f), std::floor(offset.y + 0.5f));
    return offset;
}

}  // namespace

void Image::Set(int x, int y, glm::vec4 color) {
    // x and y are not checked and must lie in 0..size-1.
    const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 4;
    for (int channel = 0; channel < 4; ++channel) {
        const float value = std::clamp(color[channel], 0.0f, 1.0f);
        // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128.
        rgba[at + channel] = static_cast<std::uint8_t>(value * 255.0f + 0.5f);
    }
}

float Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so both 0 and 1 can occur.
    return static_cast<float>(h >> 8) / 16777215.0f;
}

float ValueNoise(glm::vec2 at, int cells, std::uint32_t seed) {
    const glm::vec2 scaled = at * static_cast<float>(cells);
    // floor rather than a cast, so that places below 0 fall in the right cell and the fractions
    // stay in 0..1.
    const int x = static_cast<int>(std::floor(scaled.x));
    const int y = static_cast<int>(std::floor(scaled.y));
    const float fx = SmoothStep(0.0f, 1.0f, scaled.x - static_cast<float>(x));
    const float fy = SmoothStep(0.0f, 1.0f, scaled.y - static_cast<float>(y));
    const auto corner = [&](int dx, int dy) {
        return Hash(Wrap(x + dx, cells), Wrap(y + dy, cells), seed);
    };
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * fx;
    const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

float LayeredNoise(glm::vec2 at, int cells, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // Doubling keeps the cell count whole, so each octave tiles. Octaves use consecutive
        // seeds: seed 61 with four octaves takes 61 to 64.
        sum += ValueNoise(at, cells << octave, seed + static_cast<std::uint32_t>(octave)) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; at least one is needed, or this divides zero by
    // zero.
    return sum / total;
}

float Cracks(glm::vec2 at, int cells, float width, std::uint32_t seed) {
    const glm::vec2 scaled = at * static_cast<float>(cells);
    const int x = static_cast<int>(std::floor(scaled.x));
    const int y = static_cast<int>(std::floor(scaled.y));
    // The two nearest plate centres; a crack runs where they are equally near.
    float nearest = 1e9f;
    float second = 1e9f;
    glm::vec2 nearestPoint{0.0f};
    glm::vec2 secondPoint{0.0f};
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const std::uint32_t cx = Wrap(x + dx, cells);
            const std::uint32_t cy = Wrap(y + dy, cells);
            // The hash takes the wrapped cell but the point keeps the unwrapped one, so distances
            // hold across the edge. The 0.15 margins keep centres of neighbouring cells at least
            // 0.3 apart, so the two nearest never coincide.
            const glm::vec2 point(
                static_cast<float>(x + dx) + 0.15f + 0.7f * Hash(cx, cy, seed),
                static_cast<float>(y + dy) + 0.15f + 0.7f * Hash(cx, cy, seed + 101u));
            const float distance = glm::length(point - scaled);
            if (distance < nearest) {
                second = nearest;
                secondPoint = nearestPoint;
                nearest = distance;
                nearestPoint = point;
            } else if (distance < second) {
                second = distance;
                secondPoint = point;
            }
        }
    }
    // Distance to the bisector of the two centres.
    const glm::vec2 across = glm::normalize(secondPoint - nearestPoint);
    // Measured in cells: with centres 1 apart and the place 0.4 from the nearer on the line
    // between them, the crack is 0.1 away.
    const float toEdge = glm::dot((nearestPoint + secondPoint) * 0.5f - scaled, across);
    return 1.0f - SmoothStep(0.0f, width, std::abs(toEdge));
}

float Ripples(glm::vec2 at, int centers, float wavelength, float reach, std::uint32_t seed) {
    // The rings of the nearest centre only, so that neighbouring rings never interfere.
    float nearest = 1e9f;
    for (int i = 0; i < centers; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        const glm::vec2 center(Hash(index, 0u, seed), Hash(index, 1u, seed));
        // Where two centres are equally near, both give the same distance, so changing from one to
        // the other leaves no step.
        nearest = std::min(nearest, glm::length(WrappedOffset(center, at)));
    }
    const float fade = 1.0f - SmoothStep(0.0f, reach, nearest);
    return fade * static_cast<float>(Sin(kTau * nearest / wavelength));
}

}  // namespace assetgen
