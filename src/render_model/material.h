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

// ---- Render roles ----

// How a renderer's mesh takes part in the frame; the renderer draws by role, never by name.
enum class RenderRole {
    Opaque,       // lit, depth-tested and written
    Ice,          // the translucent ground: drawn over the water and what swims in it, except
                  // where a cut mask lies
    CutMask,      // not drawn: marks where the ice is open
    Water,        // the surface under the ice and in the holes
    Outline,      // drawn only as the rim of an Outline component's objects
    Transparent,  // blended after the opaque meshes, depth-tested, not written
    Unlit,        // its colours as they are, without light or shade
};

// ---- Materials ----

struct Material {
    std::string name;
    std::string shader = kDiffuseShader;
    // Tint: red, green, blue, alpha. [Limit: 0 to 1 each]
    glm::vec4 color{1.0f};
    // Content path of the PNG drawn under the tint (for example "assets/ice.png"); empty for
    // none.
    std::string texture;
    RenderRole role = RenderRole::Opaque;

    friend bool operator==(const Material&, const Material&) = default;
};

// ---- Colours ----

// A colour of four 8-bit channels (0 to 255) as four floats from 0 to 1.
inline glm::vec4 ColorFromBytes(glm::u8vec4 rgba) {
    return glm::vec4(rgba) / 255.0f;
}

}  // namespace platform
