#include "window/gl_scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/game_object.h"
#include "render_model/blob_shadow.h"
#include "render_model/camera.h"
#include "render_model/line_renderer.h"
#include "render_model/particle_effect.h"
#include "window/gl_scene_shaders.h"
#include "window/gl_vertex_layout.h"
#include "window/line_shape.h"

namespace window {

namespace {

using platform::RenderRole;

// The frame without a main camera.
constexpr glm::vec4 kClearColor{0.0f, 0.0f, 0.0f, 1.0f};
// Width of a particle's disc. [Units: world units]
constexpr float kParticleSize = 0.16f;
// Narrowest a line is drawn, however far away. [Units: drawing pixels]
constexpr float kMinLinePixels = 1.5f;
// A shadow lies this far above its surface, so that it never sinks into it. [Units: world units]
constexpr float kShadowLift = 0.01f;
// Height above its surface at which an object's shadow has shrunk to half and faded out.
// [Units: world units]
constexpr float kShadowFadeHeight = 3.0f;

// Texture units: the material's texture and the frame's poses.
constexpr unsigned kTextureUnit = 0;
constexpr unsigned kPoseUnit = 1;

// Stencil bits: where the ice is cut, and where an outlined mesh covers the screen.
constexpr GLuint kHoleBit = 0x1;
constexpr GLuint kSilhouetteBit = 0x2;

// Floats of a coloured vertex: position, colour, disc coordinate.
constexpr int kColoredFloats = 3 + 4 + 2;

void AppendVertex(std::vector<float>& out, glm::vec3 position, glm::vec4 color,
                  glm::vec2 disc = glm::vec2(0.0f)) {
    out.insert(out.end(), {position.x, position.y, position.z, color.r, color.g, color.b, color.a,
                           disc.x, disc.y});
}

// Two triangles over the quad a, b, c, d with disc coordinates at its corners.
void AppendQuad(std::vector<float>& out, const glm::vec3 (&corners)[4], glm::vec4 color,
                bool disc) {
    constexpr glm::vec2 kDiscCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int index : {0, 1, 2, 0, 2, 3}) {
        AppendVertex(out, corners[index], color, disc ? kDiscCorners[index] : glm::vec2(0.0f));
    }
}

// From here on, draws only set `bit` in the stencil where they pass the depth test `depthTest`,
// writing neither colour nor depth.
void BeginStencilMark(GLuint bit, GLenum depthTest) {
    glStencilMask(bit);
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDepthFunc(depthTest);
}

// From here on, draws write colour again, only where `bit` is not set, leaving the stencil as
// it is.
void DrawOutsideStencilMark(GLuint bit) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_NOTEQUAL, static_cast<GLint>(bit), bit);
}

// Whether any instance has a colour that shows.
bool AnyShows(const std::vector<float>& instances) {
    for (std::size_t alpha = 19; alpha < instances.size(); alpha += kInstanceFloats) {
        if (instances[alpha] > 0.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace

GlSceneRenderer::GlSceneRenderer()
    : _mesh("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      _colored("colored", shaders::kColoredVertex, shaders::kColoredFragment),
      _sky("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
    glGenVertexArrays(1, &_dynamicArray);
    glGenBuffers(1, &_dynamicBuffer);
    glBindVertexArray(_dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicBuffer);
    SetFloatLayout({3, 4, 2});  // position, colour, disc coordinate
    glGenVertexArrays(1, &_skyArray);
    glBindVertexArray(0);
}

GlSceneRenderer::~GlSceneRenderer() {
    glDeleteVertexArrays(1, &_dynamicArray);
    glDeleteVertexArrays(1, &_skyArray);
    glDeleteBuffers(1, &_dynamicBuffer);
}

void GlSceneRenderer::SetGlobals(GlProgram& program, const platform::Camera& camera,
                                 const platform::ShaderGlobals& globals) {
    program.Use();
    program.Set("uView", camera.WorldToCameraMatrix());
    program.Set("uProjection", camera.ProjectionMatrix());
    program.Set("uHorizontalCurve", globals.GetFloat(platform::kHorizontalCurveGlobal));
    program.Set("uVerticalCurve", globals.GetFloat(platform::kVerticalCurveGlobal));
    program.Set("uFogColor", globals.GetColor(platform::kFogColorGlobal));
    program.Set("uFogStart", globals.GetFloat(platform::kFogStartGlobal));
    program.Set("uFogEnd", globals.GetFloat(platform::kFogEndGlobal, 1000.0f));
    program.Set("uFogFade", globals.GetFloat(platform::kFogFadeGlobal));
    program.Set("uLightDirection", glm::vec3(globals.GetVector(platform::kLightDirectionGlobal,
                                                               glm::vec4(0, 1, 0, 0))));
}

void GlSceneRenderer::Draw(const platform::Scene& scene, const platform::ShaderGlobals& globals,
                           double seconds) {
    _counts = {};
    glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
    glStencilMask(0xff);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const platform::Camera* camera = platform::Camera::Main(scene);
    if (camera == nullptr) {
        return;
    }
    _list.Collect(scene);
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    _worldPerPixel =
        2.0f / (camera->ProjectionMatrix()[1][1] * static_cast<float>(std::max(viewport[3], 1)));
    _eye = camera->transform().Position();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    DrawSky(*camera, globals);

    SetGlobals(_mesh, *camera, globals);
    _mesh.Set("uWorldPerPixel", _worldPerPixel);
    _mesh.Set("uRimShare", 1.0f);
    _mesh.Set("uTime", static_cast<float>(std::fmod(seconds, 3600.0)));
    _mesh.Set("uTexture", static_cast<int>(kTextureUnit));
    _mesh.Set("uPoses", static_cast<int>(kPoseUnit));
    _poses.Upload(_list.Poses(), kPoseUnit);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);

    // Everything under and beside the ice first, so that the ice can be laid over it.
    DrawRole(RenderRole::Opaque, shaders::kModeLit);
    DrawRole(RenderRole::Unlit, shaders::kModeUnlit);
    DrawRole(RenderRole::Water, shaders::kModeWater);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawHoledIce();
    DrawOutlines();
    glDepthMask(GL_FALSE);
    DrawRole(RenderRole::Transparent, shaders::kModeLit);

    SetGlobals(_colored, *camera, globals);
    DrawShadows();
    DrawLines();
    DrawParticles(*camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    _meshes.DropUnused();
}

void GlSceneRenderer::DrawSky(const platform::Camera& camera,
                              const platform::ShaderGlobals& globals) {
    _sky.Use();
    _sky.Set("uScreenToWorld", glm::inverse(camera.ViewProjectionMatrix()));
    _sky.Set("uTop", camera.skyTopColor);
    _sky.Set("uHorizon", camera.skyHorizonColor);
    _sky.Set("uFogColor", globals.GetColor(platform::kFogColorGlobal));
    glBindVertexArray(_skyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    _counts.Add(1);
}

void GlSceneRenderer::DrawRole(RenderRole role, int mode) {
    for (const MeshBatch& batch : _list.Batches()) {
        if (batch.role == role) {
            DrawBatch(batch, mode);
        }
    }
}

void GlSceneRenderer::DrawBatch(const MeshBatch& batch, int mode) {
    _mesh.Set("uMode", mode);
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, _textures.Get(batch.texture));
    DrawInstances(batch.mesh, batch.instances);
}

void GlSceneRenderer::DrawInstances(const std::shared_ptr<const platform::Mesh>& mesh,
                                    const std::vector<float>& instances) {
    const int count = static_cast<int>(instances.size() / kInstanceFloats);
    if (count == 0) {
        return;
    }
    const GlMesh& uploaded = _meshes.Get(mesh);
    _meshes.UploadInstances(instances);
    uploaded.DrawInstanced(count);
    _counts.Add(static_cast<std::int64_t>(uploaded.TriangleCount()) * count);
}

void GlSceneRenderer::DrawHoledIce() {
    if (!_list.Has(RenderRole::Ice)) {
        return;
    }
    // The cut pieces mark the stencil; the ice is not drawn there.
    glEnable(GL_STENCIL_TEST);
    BeginStencilMark(kHoleBit, GL_ALWAYS);
    _mesh.Set("uRimShare", 0.0f);
    DrawRole(RenderRole::CutMask, shaders::kModePlain);
    _mesh.Set("uRimShare", 1.0f);
    DrawOutsideStencilMark(kHoleBit);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    DrawRole(RenderRole::Ice, shaders::kModeLit);
    glDisable(GL_STENCIL_TEST);
}

void GlSceneRenderer::DrawOutlines() {
    if (_list.Outlines().empty()) {
        return;
    }
    // Mark where the outlined meshes cover the screen, then draw them pushed out by the rim
    // width only outside that mark: in the hidden colour where something lies in front of the
    // rim, in the visible colour where nothing does.
    glEnable(GL_STENCIL_TEST);
    BeginStencilMark(kSilhouetteBit, GL_ALWAYS);
    _mesh.Set("uMode", shaders::kModePlain);
    _mesh.Set("uRimShare", 0.0f);
    for (const OutlineBatch& batch : _list.Outlines()) {
        DrawInstances(batch.mesh, batch.hidden);
    }
    _mesh.Set("uRimShare", 1.0f);
    DrawOutsideStencilMark(kSilhouetteBit);
    for (const OutlineBatch& batch : _list.Outlines()) {
        glDepthFunc(GL_GREATER);
        if (AnyShows(batch.hidden)) {
            DrawInstances(batch.mesh, batch.hidden);
        }
        glDepthFunc(GL_LEQUAL);
        if (AnyShows(batch.visible)) {
            DrawInstances(batch.mesh, batch.visible);
        }
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
}

void GlSceneRenderer::DrawColored(const std::vector<float>& vertices) {
    if (vertices.empty()) {
        return;
    }
    glBindVertexArray(_dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    const auto count = static_cast<GLsizei>(vertices.size() / kColoredFloats);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
    _counts.Add(count / 3);
}

void GlSceneRenderer::DrawShadows() {
    // Each shadow is a soft dark disc on its surface, straight below its object, shrinking to half
    // and fading out as the object rises kShadowFadeHeight above the surface.
    _vertices.clear();
    for (const platform::BlobShadow* shadow : _list.Shadows()) {
        const glm::vec3 above = shadow->transform().Position();
        const float height = std::max(0.0f, above.y - shadow->surfaceHeight);
        const float nearness = std::clamp(1.0f - height / kShadowFadeHeight, 0.0f, 1.0f);
        const float radius = shadow->radius * (0.5f + 0.5f * nearness);
        const glm::vec4 color(0.0f, 0.0f, 0.0f, shadow->opacity * nearness);
        if (color.a <= 0.0f || radius <= 0.0f) {
            continue;
        }
        const glm::vec3 centre(above.x, shadow->surfaceHeight + kShadowLift, above.z);
        const glm::vec3 x(radius, 0.0f, 0.0f);
        const glm::vec3 z(0.0f, 0.0f, radius);
        AppendQuad(_vertices, {centre - x - z, centre + x - z, centre + x + z, centre - x + z},
                   color, true);
    }
    DrawColored(_vertices);
}

void GlSceneRenderer::DrawLines() {
    // A line is a camera-facing band along its sagging shape, never narrower on screen than
    // kMinLinePixels.
    _vertices.clear();
    std::vector<glm::vec3>& shape = _lineShape;
    for (const platform::LineRenderer* line : _list.Lines()) {
        _linePoints.clear();
        for (int i = 0; i < line->PositionCount(); ++i) {
            _linePoints.push_back(line->WorldPosition(i));
        }
        SaggingPoints(_linePoints, line->sag, shape);
        auto side = [&](std::size_t i) {
            const glm::vec3 along =
                shape[std::min(i + 1, shape.size() - 1)] - shape[i > 0 ? i - 1 : 0];
            const glm::vec3 across = glm::cross(along, _eye - shape[i]);
            const float length = glm::length(across);
            const float minimum = kMinLinePixels * _worldPerPixel * glm::distance(shape[i], _eye);
            const float half = std::max(line->width, minimum) * 0.5f;
            return length < 1e-6f ? glm::vec3(0.0f) : across * (half / length);
        };
        for (std::size_t i = 0; i + 1 < shape.size(); ++i) {
            const glm::vec3 a = shape[i];
            const glm::vec3 b = shape[i + 1];
            const glm::vec3 sideA = side(i);
            const glm::vec3 sideB = side(i + 1);
            AppendQuad(_vertices, {a - sideA, b - sideB, b + sideB, a + sideA}, line->color, false);
        }
    }
    DrawColored(_vertices);
}

void GlSceneRenderer::DrawParticles(const platform::Camera& camera) {
    // Each particle is a camera-facing soft disc, fading out over its lifetime.
    const glm::mat4 toWorld = glm::inverse(camera.WorldToCameraMatrix());
    const glm::vec3 right = glm::vec3(toWorld[0]) * (kParticleSize * 0.5f);
    const glm::vec3 up = glm::vec3(toWorld[1]) * (kParticleSize * 0.5f);
    _vertices.clear();
    for (const platform::ParticleEffect* effect : _list.Particles()) {
        for (const platform::Particle& particle : effect->AliveParticles()) {
            glm::vec4 color = particle.color;
            color.a *= 1.0f - std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
            const glm::vec3 p = particle.position;
            AppendQuad(_vertices, {p - right - up, p + right - up, p + right + up, p - right + up},
                       color, true);
        }
    }
    DrawColored(_vertices);
}

}  // namespace window
