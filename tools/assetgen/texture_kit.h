// Pieces of tiling textures: images, value noise, cracks and ripples. Every pattern takes a
// place in the unit square and repeats across its edges, so the textures tile seamlessly.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace assetgen {

// ---- Images ----
// Square RGBA image, 8 bits a channel, rows from the top.
struct Image {
    int size = 0;
    std::vector<std::uint8_t> rgba;

    explicit Image(int side) : size(side), rgba(static_cast<std::size_t>(side) * side * 4, 0) {}
    void Set(int x, int y, glm::vec4 color);  // channels 0..1, clamped
};

// ---- Patterns ----
// A hash of the integers to 0..1.
float Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// Value noise 0..1 with `cells` lattice cells across the square, smoothly interpolated.
float ValueNoise(glm::vec2 at, int cells, std::uint32_t seed);
// `octaves` of value noise, each with twice the cells and half the weight of the one before,
// normalised to 0..1.
float LayeredNoise(glm::vec2 at, int cells, int octaves, std::uint32_t seed);
// Cracks between `cells` x `cells` irregular plates: 1 on a crack, falling to 0 at `width`
// (a share of a cell) from it.
float Cracks(glm::vec2 at, int cells, float width, std::uint32_t seed);
// Rings spreading from `centers` random points: -1..1 waves `wavelength` apart (a share of the
// square), fading with distance over `reach`; each place shows its nearest centre's rings.
float Ripples(glm::vec2 at, int centers, float wavelength, float reach, std::uint32_t seed);

}  // namespace assetgen
