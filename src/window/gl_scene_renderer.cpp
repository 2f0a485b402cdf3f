#include "window/gl_scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/game_object.h"
#include "render_model/camera.h"
#include "render_model/line_renderer.h"
#include "render_model/mesh_renderer.h"
#include "render_model/outline.h"
#include "render_model/particle_effect.h"
#include "render_model/skinned_mesh_renderer.h"
#include "window/gl_scene_shaders.h"
#include "window/gl_vertex_layout.h"

namespace window {

namespace {

// ---- Look of what the scene leaves to the renderer ----
constexpr glm::vec4 kSkyColor{0.78f, 0.87f, 0.96f, 1.0f};
constexpr glm::vec4 kWaterColor{0.03f, 0.12f, 0.24f, 1.0f};
constexpr glm::vec4 kSnowColor{0.96f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 kJacketColor{0.93f, 0.27f, 0.2f, 1.0f};
constexpr glm::vec4 kTrouserColor{0.2f, 0.28f, 0.5f, 1.0f};
constexpr glm::vec4 kSkinColor{1.0f, 0.82f, 0.68f, 1.0f};
constexpr glm::vec4 kHatColor{0.15f, 0.55f, 0.85f, 1.0f};
constexpr glm::vec4 kPoleColor{0.45f, 0.3f, 0.18f, 1.0f};
constexpr glm::vec4 kHookColor{0.75f, 0.75f, 0.8f, 1.0f};
// Opacity of the ice, so that fish show through as shapes. [Limit: 0..1]
constexpr float kIceOpacity = 0.85f;
// Depth of the water surface under the ice. [Units: world units]
constexpr float kWaterDepth = 1.4f;
// Width of the snow shore around the ice field. [Units: world units]
constexpr float kShoreWidth = 120.0f;
// Drawing pixels of the outline's rim per pixel of the outline's width, so that it reads on a
// phone's dense screen. [Units: factor]
constexpr float kOutlinePixelsPerWidth = 1.5f;
// Thickness of the pole stand-in. [Units: world units]
constexpr float kPoleThickness = 0.05f;
// Width of a particle's diamond, tip to tip. [Units: world units]
constexpr float kParticleSize = 0.16f;
// Narrowest a line is drawn, however far away. [Units: drawing pixels]
constexpr float kMinLinePixels = 3.0f;
// Size of the fish model per unit of the fish's scale: a small fish (scale 1.75) is about
// 0.75 long, so that it fits a hole of radius 0.8 beside a character 1.9 tall. [Units: factor]
constexpr float kFishModelScale = 0.45f;

// Stencil bits: where the ice is cut, and where a fish was drawn hidden this pass.
constexpr GLuint kHoleBit = 0x1;
constexpr GLuint kFishBit = 0x2;

// The placement of a unit shape stretched from `from` to `to` with a square section.
glm::mat4 Beam(glm::vec3 from, glm::vec3 to, float thickness) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    if (length < 1e-5f) {
        return glm::translate(glm::mat4(1.0f), from) * glm::scale(glm::mat4(1.0f), glm::vec3(0));
    }
    const glm::vec3 z = along / length;
    const glm::vec3 helper = std::abs(z.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, z));
    const glm::vec3 y = glm::cross(z, x);
    glm::mat4 placement(glm::vec4(x * thickness, 0), glm::vec4(y * thickness, 0),
                        glm::vec4(z * length, 0), glm::vec4((from + to) * 0.5f, 1));
    return placement;
}

glm::mat4 Placed(const glm::mat4& world, glm::vec3 offset, glm::vec3 size) {
    return glm::scale(glm::translate(world, offset), size);
}

std::shared_ptr<const platform::Mesh> MeshOf(const platform::Renderer& renderer) {
    if (const auto* skinned = dynamic_cast<const platform::SkinnedMeshRenderer*>(&renderer)) {
        return skinned->sharedMesh.Shared();
    }
    const auto* filter = renderer.gameObject().GetComponent<platform::MeshFilter>();
    return filter != nullptr ? filter->mesh.Shared() : nullptr;
}

bool Shown(const platform::Component& component) {
    return component.IsActiveAndEnabled();
}

const std::string& MaterialName(const platform::Renderer& renderer) {
    static const std::string none;
    return renderer.sharedMaterial ? renderer.sharedMaterial->name : none;
}

void AppendVertex(std::vector<float>& out, glm::vec3 position, glm::vec4 color) {
    out.insert(out.end(), {position.x, position.y, position.z, color.r, color.g, color.b, color.a});
}

void AppendInstance(std::vector<float>& out, const glm::mat4& model, glm::vec4 color,
                    float rimPixels = 0.0f) {
    const float* matrix = &model[0][0];
    out.insert(out.end(), matrix, matrix + 16);
    out.insert(out.end(), {color.r, color.g, color.b, color.a, rimPixels});
}

void AppendQuad(std::vector<float>& out, const glm::vec3 (&corners)[4], glm::vec4 color) {
    for (int index : {0, 1, 2, 0, 2, 3}) {
        AppendVertex(out, corners[index], color);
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

}  // namespace

// The scene's drawable components, sorted by how they are drawn.
struct GlSceneRenderer::DrawList {
    std::vector<const platform::Renderer*> opaque;
    std::vector<const platform::Renderer*> ice;
    std::vector<const platform::Renderer*> cutMasks;
    std::vector<const platform::Outline*> fish;  // outlined objects (fish), enabled or not
    std::vector<const platform::LineRenderer*> lines;
    std::vector<const platform::ParticleEffect*> particles;
    const platform::GameObject* character = nullptr;
    const platform::GameObject* pole = nullptr;
    const platform::GameObject* poleTip = nullptr;
    const platform::GameObject* hook = nullptr;
    glm::vec4 poleColor = kPoleColor;

    explicit DrawList(const platform::Scene& scene) {
        for (const platform::GameObject* root : scene.Roots()) {
            if (root->ActiveInHierarchy()) {
                Collect(*root, false);
            }
        }
    }

    void Collect(const platform::GameObject& object, bool insideFish) {
        if (object.Name() == kCharacterObjectName) {
            character = &object;
        } else if (object.Name() == kPoleObjectName) {
            pole = &object;
        } else if (object.Name() == kPoleTipObjectName) {
            poleTip = &object;
        } else if (object.Name() == kHookObjectName) {
            hook = &object;
        }
        if (const auto* outline = object.GetComponent<platform::Outline>()) {
            fish.push_back(outline);
            insideFish = true;
        }
        for (const auto& component : object.Components()) {
            if (!component->Enabled()) {
                continue;
            }
            if (const auto* renderer = dynamic_cast<const platform::Renderer*>(component.get())) {
                Sort(*renderer, insideFish);
            } else if (const auto* line =
                           dynamic_cast<const platform::LineRenderer*>(component.get())) {
                lines.push_back(line);
            } else if (const auto* effect =
                           dynamic_cast<const platform::ParticleEffect*>(component.get())) {
                particles.push_back(effect);
            }
        }
        for (const platform::Transform* child : object.transform().Children()) {
            if (child->gameObject().ActiveSelf()) {
                Collect(child->gameObject(), insideFish);
            }
        }
    }

    void Sort(const platform::Renderer& renderer, bool insideFish) {
        const std::string& material = MaterialName(renderer);
        if (material == kCutMaskMaterialName) {
            cutMasks.push_back(&renderer);
        } else if (material == kIceMaterialName) {
            ice.push_back(&renderer);
        } else if (insideFish) {
            // Fish are drawn as fish shapes, not as their collision box.
        } else if (renderer.DrawnMesh() == nullptr) {
            // A gear model without a mesh: the pole stand-in takes its colour.
            if (renderer.sharedMaterial) {
                poleColor = renderer.sharedMaterial->color;
            }
        } else {
            opaque.push_back(&renderer);
        }
    }
};

GlSceneRenderer::GlSceneRenderer()
    : _lit("lit", shaders::kLitVertex, shaders::kLitFragment),
      _colored("colored", shaders::kColoredVertex, shaders::kColoredFragment) {
    glGenVertexArrays(1, &_dynamicArray);
    glGenBuffers(1, &_dynamicBuffer);
    glBindVertexArray(_dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicBuffer);
    SetTwoAttributeLayout(3, 4);  // position, colour
    glBindVertexArray(0);
}

GlSceneRenderer::~GlSceneRenderer() {
    glDeleteVertexArrays(1, &_dynamicArray);
    glDeleteBuffers(1, &_dynamicBuffer);
}

void GlSceneRenderer::SetGlobals(GlProgram& program, const platform::Camera& camera,
                                 const platform::ShaderGlobals& globals) {
    program.Use();
    program.Set("uView", camera.WorldToCameraMatrix());
    program.Set("uProjection", camera.ProjectionMatrix());
    program.Set("uHorizontalCurve", globals.GetFloat("Horizontal_Curve"));
    program.Set("uVerticalCurve", globals.GetFloat("Vertical_Curve"));
    program.Set("uFogColor", globals.GetColor("FogColor"));
    program.Set("uFogStart", globals.GetFloat("FogStart"));
    program.Set("uFogEnd", globals.GetFloat("FogEnd", 1000.0f));
    program.Set("uFogFade", globals.GetFloat("FogFade"));
    program.Set("uLightDirection",
                glm::vec3(globals.GetVector("Light_Direction", glm::vec4(0, 1, 0, 0))));
}

void GlSceneRenderer::Draw(const platform::Scene& scene, const platform::ShaderGlobals& globals) {
    const glm::vec4 fog = globals.GetColor("FogColor", kSkyColor);
    const glm::vec4 sky = fog.a > 0.0f ? fog : kSkyColor;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glStencilMask(0xff);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const platform::Camera* camera = platform::Camera::Main(scene);
    if (camera == nullptr) {
        return;
    }
    const DrawList list(scene);
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    _worldPerPixel =
        2.0f / (camera->ProjectionMatrix()[1][1] * static_cast<float>(std::max(viewport[3], 1)));
    _eye = camera->transform().Position();
    SetGlobals(_lit, *camera, globals);
    _lit.Set("uWorldPerPixel", _worldPerPixel);
    _lit.Set("uRimShare", 1.0f);
    _lit.Set("uLit", 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);

    // Everything under and beside the ice first, so that the ice can be laid over it.
    DrawSurroundings(list);
    for (const platform::Renderer* renderer : list.opaque) {
        DrawMesh(*renderer,
                 renderer->sharedMaterial ? renderer->sharedMaterial->color : glm::vec4(1.0f));
    }
    DrawStandIns(list);
    DrawFish(list, false);

    // Holes: the cut pieces mark the stencil; the ice is not drawn there.
    glEnable(GL_STENCIL_TEST);
    BeginStencilMark(kHoleBit, GL_ALWAYS);
    for (const platform::Renderer* mask : list.cutMasks) {
        DrawMesh(*mask, glm::vec4(1.0f));
    }
    DrawOutsideStencilMark(kHoleBit);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The ice is drawn as a fine grid over its mesh's bounds, so that the curved world bends it
    // smoothly (the bend is applied per vertex).
    for (const platform::Renderer* ice : list.ice) {
        glm::vec4 color = ice->sharedMaterial->color;
        color.a *= kIceOpacity;
        const platform::Mesh* mesh = ice->DrawnMesh();
        const platform::Bounds local = mesh != nullptr ? mesh->LocalBounds() : platform::Bounds{};
        DrawShape(_meshes.Square(),
                  Placed(ice->transform().LocalToWorldMatrix(), local.Center(),
                         {local.Size().x, 1.0f, local.Size().z}),
                  color);
    }
    DrawFish(list, true);
    glDisable(GL_STENCIL_TEST);

    SetGlobals(_colored, *camera, globals);
    DrawLines(list, *camera);
    DrawParticles(list, *camera);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    _meshes.DropUnused();
}

void GlSceneRenderer::DrawMesh(const platform::Renderer& renderer, glm::vec4 color) {
    const auto mesh = MeshOf(renderer);
    if (!mesh) {
        return;
    }
    SetSingleInstance(renderer.transform().LocalToWorldMatrix(), color);
    _meshes.Get(mesh).Draw();
}

void GlSceneRenderer::DrawShape(const GlMesh& shape, const glm::mat4& model, glm::vec4 color) {
    SetSingleInstance(model, color);
    shape.Draw();
}

void GlSceneRenderer::DrawInstances(const GlMesh& shape, const std::vector<float>& instances) {
    if (instances.empty()) {
        return;
    }
    _meshes.UploadInstances(instances);
    shape.DrawInstanced(static_cast<int>(instances.size() / kInstanceFloats));
}

void GlSceneRenderer::DrawSurroundings(const DrawList& list) {
    if (list.ice.empty()) {
        return;
    }
    const platform::Bounds field = list.ice.front()->WorldBounds();
    const float top = field.max.y;
    const glm::vec3 centre = field.Center();
    const glm::vec3 size = field.Size();
    DrawShape(
        _meshes.Square(),
        Placed(glm::mat4(1.0f), {centre.x, top - kWaterDepth, centre.z}, {size.x, 1.0f, size.z}),
        kWaterColor);
    // The shore: four bands of snow around the field, just under the ice's surface.
    const float y = top - 0.02f;
    const float w = kShoreWidth;
    const glm::vec2 lo(field.min.x, field.min.z);
    const glm::vec2 hi(field.max.x, field.max.z);
    const glm::vec4 bands[4] = {{lo.x - w, hi.y, hi.x + w, hi.y + w},
                                {lo.x - w, lo.y - w, hi.x + w, lo.y},
                                {lo.x - w, lo.y, lo.x, hi.y},
                                {hi.x, lo.y, hi.x + w, hi.y}};
    for (const glm::vec4& band : bands) {
        const glm::vec3 middle((band.x + band.z) * 0.5f, y, (band.y + band.w) * 0.5f);
        DrawShape(_meshes.Square(),
                  Placed(glm::mat4(1.0f), middle, {band.z - band.x, 1.0f, band.w - band.y}),
                  kSnowColor);
    }
}

void GlSceneRenderer::DrawStandIns(const DrawList& list) {
    if (list.character != nullptr) {
        const glm::mat4 body = list.character->transform().LocalToWorldMatrix();
        DrawShape(_meshes.Cube(), Placed(body, {-0.13f, 0.3f, 0}, {0.2f, 0.6f, 0.25f}),
                  kTrouserColor);
        DrawShape(_meshes.Cube(), Placed(body, {0.13f, 0.3f, 0}, {0.2f, 0.6f, 0.25f}),
                  kTrouserColor);
        DrawShape(_meshes.Sphere(), Placed(body, {0, 0.95f, 0}, {0.62f, 0.8f, 0.45f}),
                  kJacketColor);
        DrawShape(_meshes.Sphere(), Placed(body, {0, 1.52f, 0}, {0.4f, 0.4f, 0.4f}), kSkinColor);
        DrawShape(_meshes.Sphere(), Placed(body, {0, 1.66f, 0}, {0.44f, 0.26f, 0.44f}), kHatColor);
        DrawShape(_meshes.Sphere(), Placed(body, {0, 1.86f, 0}, {0.14f, 0.14f, 0.14f}), kSnowColor);
    }
    if (list.pole != nullptr && list.poleTip != nullptr) {
        DrawShape(_meshes.Cube(),
                  Beam(list.pole->transform().Position(), list.poleTip->transform().Position(),
                       kPoleThickness),
                  list.poleColor);
    }
    if (list.hook != nullptr) {
        DrawShape(_meshes.Sphere(),
                  Placed(glm::translate(glm::mat4(1.0f), list.hook->transform().Position()),
                         glm::vec3(0), glm::vec3(0.12f)),
                  kHookColor);
    }
}

void GlSceneRenderer::DrawFish(const DrawList& list, bool hiddenPass) {
    // All fish in one instanced draw per shape: bodies and tails, or, in the hidden pass, the
    // bodies of outlined fish.
    _bodies.clear();
    _tails.clear();
    for (const platform::Outline* outline : list.fish) {
        const platform::GameObject& fish = outline->gameObject();
        const auto* renderer = fish.GetComponentInChildren<platform::Renderer>();
        if (renderer == nullptr || !Shown(*renderer)) {
            continue;
        }
        const glm::vec4 tint =
            renderer->sharedMaterial ? renderer->sharedMaterial->color : glm::vec4(1.0f);
        const glm::mat4 world =
            glm::scale(renderer->transform().LocalToWorldMatrix(), glm::vec3(kFishModelScale));
        const glm::mat4 body = Placed(world, {0, 0, 0.05f}, {0.42f, 0.4f, 0.95f});
        if (!hiddenPass) {
            AppendInstance(_bodies, body, tint);
            AppendInstance(_tails, Placed(world, {0, 0, -0.5f}, {0.05f, 0.36f, 0.22f}),
                           tint * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
        } else if (Shown(*outline) && outline->hiddenColor.a > 0.0f) {
            AppendInstance(_bodies, body, outline->hiddenColor,
                           kOutlinePixelsPerWidth * outline->width);
        }
    }
    if (!hiddenPass) {
        DrawInstances(_meshes.Sphere(), _bodies);
        DrawInstances(_meshes.Cube(), _tails);
        return;
    }
    if (_bodies.empty()) {
        return;
    }
    // Mark where the fish are hidden, then draw their bodies pushed out by the rim width only
    // outside that mark and only where hidden too: a rim in each outline's colour.
    BeginStencilMark(kFishBit, GL_GREATER);
    _lit.Set("uRimShare", 0.0f);
    DrawInstances(_meshes.Sphere(), _bodies);
    _lit.Set("uRimShare", 1.0f);
    DrawOutsideStencilMark(kFishBit);
    _lit.Set("uLit", 0);
    DrawInstances(_meshes.Sphere(), _bodies);
    _lit.Set("uLit", 1);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
}

void GlSceneRenderer::DrawColoredTriangles(const std::vector<float>& vertices) {
    if (vertices.empty()) {
        return;
    }
    glBindVertexArray(_dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 7));
    glBindVertexArray(0);
}

void GlSceneRenderer::DrawLines(const DrawList& list, const platform::Camera& camera) {
    // A line is a camera-facing band, never narrower on screen than kMinLinePixels.
    const glm::vec3 eye = camera.transform().Position();
    auto halfWidth = [&](const platform::LineRenderer& line, glm::vec3 at) {
        const float minimum = kMinLinePixels * _worldPerPixel * glm::distance(at, eye);
        return std::max(line.width, minimum) * 0.5f;
    };
    std::vector<float> vertices;
    for (const platform::LineRenderer* line : list.lines) {
        for (int i = 0; i + 1 < line->PositionCount(); ++i) {
            const glm::vec3 a = line->WorldPosition(i);
            const glm::vec3 b = line->WorldPosition(i + 1);
            const glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
            if (glm::length(side) < 1e-6f) {
                continue;
            }
            const glm::vec3 unit = glm::normalize(side);
            const glm::vec3 sideA = unit * halfWidth(*line, a);
            const glm::vec3 sideB = unit * halfWidth(*line, b);
            AppendQuad(vertices, {a - sideA, b - sideB, b + sideB, a + sideA}, line->color);
        }
    }
    DrawColoredTriangles(vertices);
}

void GlSceneRenderer::DrawParticles(const DrawList& list, const platform::Camera& camera) {
    // Each particle is a camera-facing diamond, alpha-blended so that its colour shows on snow.
    const glm::mat4 toWorld = glm::inverse(camera.WorldToCameraMatrix());
    const glm::vec3 right = glm::vec3(toWorld[0]) * (kParticleSize * 0.5f);
    const glm::vec3 up = glm::vec3(toWorld[1]) * (kParticleSize * 0.5f);
    std::vector<float> vertices;
    for (const platform::ParticleEffect* effect : list.particles) {
        for (const platform::Particle& particle : effect->AliveParticles()) {
            glm::vec4 color = particle.color;
            color.a *= 1.0f - std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
            const glm::vec3 p = particle.position;
            AppendQuad(vertices, {p - up, p + right, p + up, p - right}, color);
        }
    }
    glDepthMask(GL_FALSE);
    DrawColoredTriangles(vertices);
    glDepthMask(GL_TRUE);
}

}  // namespace window
