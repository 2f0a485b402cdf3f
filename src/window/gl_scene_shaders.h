// GLSL ES 3.00 sources of the scene passes. Every vertex goes through the same bend of the curved
// world and every fragment through the same fog, from the global shader values.
#pragma once

namespace window::shaders {

// The curved world and fog, shared by both programs. The curves are per thousand squared units
// of view depth; the fog runs from FogStart to FogEnd with FogFade softening its start.
#define ICEFISHING_WORLD_LOOK                                           \
    "uniform mat4 uView;\n"                                             \
    "uniform mat4 uProjection;\n"                                       \
    "uniform float uHorizontalCurve;\n"                                 \
    "uniform float uVerticalCurve;\n"                                   \
    "out float vViewDistance;\n"                                        \
    "vec4 ToClip(vec3 world) {\n"                                       \
    "    vec4 view = uView * vec4(world, 1.0);\n"                       \
    "    float depth2 = max(view.z, 0.0) * max(view.z, 0.0) * 0.001;\n" \
    "    view.x += uHorizontalCurve * depth2 * 0.1;\n"                  \
    "    view.y += uVerticalCurve * depth2;\n"                          \
    "    vViewDistance = length(view.xyz);\n"                           \
    "    return uProjection * view;\n"                                  \
    "}\n"

#define ICEFISHING_FOG                                                                     \
    "uniform vec4 uFogColor;\n"                                                            \
    "uniform float uFogStart;\n"                                                           \
    "uniform float uFogEnd;\n"                                                             \
    "uniform float uFogFade;\n"                                                            \
    "in float vViewDistance;\n"                                                            \
    "vec3 Fogged(vec3 color) {\n"                                                          \
    "    float t = clamp((vViewDistance - uFogStart) / max(uFogEnd - uFogStart, 0.001),\n" \
    "                    0.0, 1.0);\n"                                                     \
    "    t = mix(t, t * t * (3.0 - 2.0 * t), clamp(uFogFade, 0.0, 1.0));\n"                \
    "    return mix(color, uFogColor.rgb, t * uFogColor.a);\n"                             \
    "}\n"

// Meshes: a placement and a flat colour per instance (or one for a single draw), light from one
// direction over an ambient floor. A rim width pushes vertices out along their normals by that
// many drawing pixels at their distance (outlines), times uRimShare (0 draws the shape itself).
// uLit 0 draws the plain colour.
inline constexpr const char* kLitVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in mat4 aModel;\n"
    "layout(location = 6) in vec4 aColor;\n"
    "layout(location = 7) in float aRimPixels;\n"
    "uniform float uWorldPerPixel;\n"
    "uniform float uRimShare;\n"
    "out vec3 vNormal;\n"
    "out vec4 vColor;\n" ICEFISHING_WORLD_LOOK
    "void main() {\n"
    "    vec3 normal = normalize(mat3(aModel) * aNormal);\n"
    "    vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;\n"
    "    float distance = length((uView * vec4(world, 1.0)).xyz);\n"
    "    world += normal * (aRimPixels * uRimShare * uWorldPerPixel * distance);\n"
    "    vNormal = normal;\n"
    "    vColor = aColor;\n"
    "    gl_Position = ToClip(world);\n"
    "}\n";

inline constexpr const char* kLitFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform vec3 uLightDirection;\n"
    "uniform int uLit;\n"
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n" ICEFISHING_FOG
    "void main() {\n"
    "    float light = 1.0;\n"
    "    if (uLit != 0) {\n"
    "        float facing = abs(dot(normalize(vNormal), normalize(uLightDirection)));\n"
    "        light = 0.55 + 0.55 * facing;\n"
    "    }\n"
    "    fragColor = vec4(Fogged(vColor.rgb * light), vColor.a);\n"
    "}\n";

// Lines and particles: world positions with a colour each, unlit.
inline constexpr const char* kColoredVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec4 aColor;\n"
    "out vec4 vColor;\n" ICEFISHING_WORLD_LOOK
    "void main() {\n"
    "    vColor = aColor;\n"
    "    gl_Position = ToClip(aPosition);\n"
    "}\n";

inline constexpr const char* kColoredFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n" ICEFISHING_FOG
    "void main() {\n"
    "    fragColor = vec4(Fogged(vColor.rgb), vColor.a);\n"
    "}\n";

#undef ICEFISHING_WORLD_LOOK
#undef ICEFISHING_FOG

}  // namespace window::shaders
