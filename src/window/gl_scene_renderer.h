// Draws the 3D scene through the main camera: the shore and dark water, meshes in their
// material's colour, the ice with a hole wherever a cut-mask piece lies (stencil), fish under
// the ice with their outline where the ice hides them, stand-in models for the character and
// its pole, fishing lines and particles.
#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/scene.h"
#include "render_model/shader_globals.h"
#include "window/gl_mesh_cache.h"
#include "window/gl_program.h"

namespace platform {
class Camera;
class Renderer;
}  // namespace platform

namespace window {

// Names the scene gives the materials and objects drawn in their own way.
inline constexpr const char* kCutMaskMaterialName = "CutMask";
inline constexpr const char* kIceMaterialName = "Ice";
inline constexpr const char* kCharacterObjectName = "Character";
inline constexpr const char* kPoleObjectName = "FishingPole";
inline constexpr const char* kPoleTipObjectName = "FishingPoleEnd";
inline constexpr const char* kHookObjectName = "Hook";

class GlSceneRenderer {
  public:
    GlSceneRenderer();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Clears the frame to the fog colour and draws the scene; nothing but the clear without a
    // main camera.
    void Draw(const platform::Scene& scene, const platform::ShaderGlobals& globals);

  private:
    struct DrawList;
    void SetGlobals(GlProgram& program, const platform::Camera& camera,
                    const platform::ShaderGlobals& globals);
    void DrawMesh(const platform::Renderer& renderer, glm::vec4 color);
    void DrawShape(const GlMesh& shape, const glm::mat4& model, glm::vec4 color);
    // One copy of `shape` per instance (kInstanceFloats floats each) in one draw.
    void DrawInstances(const GlMesh& shape, const std::vector<float>& instances);
    void DrawSurroundings(const DrawList& list);
    void DrawStandIns(const DrawList& list);
    void DrawFish(const DrawList& list, bool hiddenPass);
    void DrawColoredTriangles(const std::vector<float>& vertices);
    void DrawLines(const DrawList& list, const platform::Camera& camera);
    void DrawParticles(const DrawList& list, const platform::Camera& camera);

    GlProgram _lit;
    GlProgram _colored;
    GlMeshCache _meshes;
    // Size of one drawing pixel at one unit from the camera, and the camera's place, this frame.
    float _worldPerPixel = 0.0f;  // [Units: world units]
    glm::vec3 _eye{0.0f};
    // Instances of fish bodies and tails gathered each frame (kept for their capacity).
    std::vector<float> _bodies;
    std::vector<float> _tails;
    unsigned _dynamicArray = 0;
    unsigned _dynamicBuffer = 0;
};

}  // namespace window
