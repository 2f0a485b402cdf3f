// Materials: how a renderer draws its mesh, as a shader name, a tint and an optional texture.
// Materials are assets (Asset<Material>); renderers share one or own a copy (see renderer.h).
#pragma once

#include <string>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec4.hpp>

namespace platform {

// ---- Shaders every backend provides ----

// Lit by the scene's light, tinted by the material's colour.
inline constexpr const char* kDiffuseShader = "Diffuse";

// ---- Materials ----

struct Material {
    std::string name;
    std::string shader = kDiffuseShader;
    // Tint: red, green, blue, alpha. [Limit: 0 to 1 each]
    glm::vec4 color{1.0f};
    // Name of the texture drawn under the tint; empty for none.
    std::string texture;
};

// ---- Colours ----

// A colour of four 8-bit channels (0 to 255) as four floats from 0 to 1.
inline glm::vec4 ColorFromBytes(glm::u8vec4 rgba) {
    return glm::vec4(rgba) / 255.0f;
}

}  // namespace platform
