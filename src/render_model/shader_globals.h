// Global shader values: floats and four-component vectors by exact, case-sensitive name, set by
// game code and read by renderers for every shader. A colour is a vector (red, green, blue,
// alpha): SetColor and SetVector write the same value. The engine owns one set; it outlives
// scene loads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace platform {

// ---- The scene look every renderer reads ----
// The curved world: how far the world bends sideways and down with the square of view depth.
inline constexpr const char* kHorizontalCurveGlobal = "Horizontal_Curve";
inline constexpr const char* kVerticalCurveGlobal = "Vertical_Curve";
// Fog: its colour, the view distances it starts and is complete at, and the softening of its
// start (0 linear, 1 smooth).
inline constexpr const char* kFogColorGlobal = "FogColor";
inline constexpr const char* kFogStartGlobal = "FogStart";
inline constexpr const char* kFogEndGlobal = "FogEnd";
inline constexpr const char* kFogFadeGlobal = "FogFade";
// Direction the light comes from (towards the light; x, y, z).
inline constexpr const char* kLightDirectionGlobal = "Light_Direction";

class ShaderGlobals {
  public:
    // ---- Floats ----
    void SetFloat(std::string_view name, float value);
    // The value set under `name`, or `fallback` when there is none.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

    // ---- Vectors and colours ----
    void SetVector(std::string_view name, glm::vec4 value);
    glm::vec4 GetVector(std::string_view name, glm::vec4 fallback = glm::vec4(0.0f)) const;
    void SetColor(std::string_view name, glm::vec4 rgba) { SetVector(name, rgba); }
    glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(0.0f)) const {
        return GetVector(name, fallback);
    }
    bool HasVector(std::string_view name) const;

    // ---- For renderers ----
    using FloatMap = std::map<std::string, float, std::less<>>;
    using VectorMap = std::map<std::string, glm::vec4, std::less<>>;
    const FloatMap& Floats() const { return _floats; }
    const VectorMap& Vectors() const { return _vectors; }
    // Grows by one at every set that changes a value; a renderer uploads again when it moved.
    std::uint64_t Version() const { return _version; }

  private:
    FloatMap _floats;
    VectorMap _vectors;
    std::uint64_t _version = 0;
};

}  // namespace platform
