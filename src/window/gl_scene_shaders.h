// GLSL ES 3.00 sources of the scene passes. Every vertex goes through the same bend of the curved
// world and every fragment through the same fog, from the global shader values.
#pragma once

namespace window::shaders {

// The curved world and fog, shared by the programs. The curves are per thousand squared units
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

// How a mesh fragment is coloured (uMode).
inline constexpr int kModeLit = 0;    // vertex colour x tint x texture, lit
inline constexpr int kModeUnlit = 1;  // the same without light
inline constexpr int kModeWater = 2;  // lit, its texture rippling on time
inline constexpr int kModePlain = 3;  // the tint alone (rims, stencil marks)

// Meshes, instanced: a placement, tint, rim width and first pose matrix per instance. A posed
// instance blends up to four skinning matrices from the pose texture per vertex. A rim width
// pushes vertices out along their normals by that many drawing pixels at their distance
// (outlines), times uRimShare (0 draws the shape itself, whatever its normals: a placement that
// flattens a mesh leaves them none).
inline constexpr const char* kMeshVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "layout(location = 4) in vec4 aJoints;\n"
    "layout(location = 5) in vec4 aWeights;\n"
    "layout(location = 6) in mat4 aModel;\n"
    "layout(location = 10) in vec4 aTint;\n"
    "layout(location = 11) in vec2 aExtra;\n"  // rim pixels, first pose matrix (< 0: none)
    "uniform highp sampler2D uPoses;\n"
    "uniform float uWorldPerPixel;\n"
    "uniform float uRimShare;\n"
    "out vec3 vNormal;\n"
    "out vec4 vColor;\n"
    "out vec2 vUv;\n"
    "out vec3 vWorld;\n" ICEFISHING_WORLD_LOOK
    "mat4 PoseMatrix(float first, float joint) {\n"
    "    int texel = int(first + joint + 0.5) * 4;\n"
    "    ivec2 at = ivec2(texel % 1024, texel / 1024);\n"
    "    return mat4(texelFetch(uPoses, at, 0), texelFetch(uPoses, at + ivec2(1, 0), 0),\n"
    "                texelFetch(uPoses, at + ivec2(2, 0), 0),\n"
    "                texelFetch(uPoses, at + ivec2(3, 0), 0));\n"
    "}\n"
    "void main() {\n"
    "    vec4 local = vec4(aPosition, 1.0);\n"
    "    vec3 normal = aNormal;\n"
    "    if (aExtra.y >= 0.0) {\n"
    "        mat4 skin = aWeights.x * PoseMatrix(aExtra.y, aJoints.x)\n"
    "                  + aWeights.y * PoseMatrix(aExtra.y, aJoints.y)\n"
    "                  + aWeights.z * PoseMatrix(aExtra.y, aJoints.z)\n"
    "                  + aWeights.w * PoseMatrix(aExtra.y, aJoints.w);\n"
    "        local = skin * local;\n"
    "        normal = mat3(skin) * normal;\n"
    "    }\n"
    "    vec3 worldNormal = normalize(mat3(aModel) * normal);\n"
    "    vec3 world = (aModel * local).xyz;\n"
    "    float rim = aExtra.x * uRimShare;\n"
    "    if (rim > 0.0) {\n"
    "        float distance = length((uView * vec4(world, 1.0)).xyz);\n"
    "        world += worldNormal * (rim * uWorldPerPixel * distance);\n"
    "    }\n"
    "    vNormal = worldNormal;\n"
    "    vColor = aColor * aTint;\n"
    "    vUv = aUv;\n"
    "    vWorld = world;\n"
    "    gl_Position = ToClip(world);\n"
    "}\n";

// Light from one direction over an ambient floor, on both sides of a face.
inline constexpr const char* kMeshFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform vec3 uLightDirection;\n"
    "uniform int uMode;\n"
    "uniform float uTime;\n"
    "uniform sampler2D uTexture;\n"
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "in vec2 vUv;\n"
    "in vec3 vWorld;\n"
    "out vec4 fragColor;\n" ICEFISHING_FOG
    "void main() {\n"
    "    vec2 uv = vUv;\n"
    "    float shimmer = 1.0;\n"
    "    if (uMode == 2) {\n"
    "        uv += 0.015 * vec2(sin(vWorld.z * 1.7 + uTime * 1.3),\n"
    "                           cos(vWorld.x * 1.9 + uTime * 1.1));\n"
    "        shimmer = 0.93 + 0.07 * sin(vWorld.x * 2.3 + vWorld.z * 1.6 + uTime * 1.8);\n"
    "    }\n"
    "    vec4 color = uMode == 3 ? vColor : vColor * texture(uTexture, uv);\n"
    "    float light = 1.0;\n"
    "    if (uMode == 0 || uMode == 2) {\n"
    "        float facing = abs(dot(normalize(vNormal), normalize(uLightDirection)));\n"
    "        light = (0.55 + 0.55 * facing) * shimmer;\n"
    "    }\n"
    "    fragColor = vec4(Fogged(color.rgb * light), color.a);\n"
    "}\n";

// Lines, particles and shadows: world positions with a colour each, unlit. A disc coordinate
// (-1..1 across a round shape, 0 for a band) fades the colour out towards the disc's rim.
inline constexpr const char* kColoredVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec4 aColor;\n"
    "layout(location = 2) in vec2 aDisc;\n"
    "out vec4 vColor;\n"
    "out vec2 vDisc;\n" ICEFISHING_WORLD_LOOK
    "void main() {\n"
    "    vColor = aColor;\n"
    "    vDisc = aDisc;\n"
    "    gl_Position = ToClip(aPosition);\n"
    "}\n";

inline constexpr const char* kColoredFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "in vec4 vColor;\n"
    "in vec2 vDisc;\n"
    "out vec4 fragColor;\n" ICEFISHING_FOG
    "void main() {\n"
    "    float fade = 1.0 - smoothstep(0.35, 1.0, length(vDisc));\n"
    "    fragColor = vec4(Fogged(vColor.rgb), vColor.a * fade);\n"
    "}\n";

// The sky behind everything: one triangle over the screen, coloured by how far each pixel's view
// ray rises above the horizon, from the horizon's colour (into the fog's at the horizon itself)
// up to the top's.
inline constexpr const char* kSkyVertex =
    "#version 300 es\n"
    "out vec2 vScreen;\n"
    "void main() {\n"
    "    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));\n"
    "    vScreen = corner;\n"
    "    gl_Position = vec4(corner, 0.0, 1.0);\n"
    "}\n";

inline constexpr const char* kSkyFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform mat4 uScreenToWorld;\n"
    "uniform vec4 uTop;\n"
    "uniform vec4 uHorizon;\n"
    "uniform vec4 uFogColor;\n"
    "in vec2 vScreen;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec4 near = uScreenToWorld * vec4(vScreen, -1.0, 1.0);\n"
    "    vec4 far = uScreenToWorld * vec4(vScreen, 1.0, 1.0);\n"
    "    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);\n"
    "    vec3 sky = mix(uHorizon.rgb, uTop.rgb, smoothstep(0.0, 0.6, ray.y));\n"
    "    float haze = (1.0 - smoothstep(0.0, 0.12, ray.y)) * uFogColor.a;\n"
    "    fragColor = vec4(mix(sky, uFogColor.rgb, haze), 1.0);\n"
    "}\n";

#undef ICEFISHING_WORLD_LOOK
#undef ICEFISHING_FOG

}  // namespace window::shaders
