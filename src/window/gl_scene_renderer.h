// Draws the 3D scene through the main camera by component type and material role, never by
// name: the sky, then lit and unlit meshes and the water, the ice over them except where a cut
// mask lies (stencil), the rims of outlined meshes, transparent meshes, blob shadows, lines and
// particles. Meshes of the same mesh, texture and role go in one instanced draw; skinned
// instances carry their own pose. Counts what each frame sent to the GPU.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/scene.h"
#include "render_model/shader_globals.h"
#include "window/draw_counts.h"
#include "window/gl_mesh_cache.h"
#include "window/gl_pose_texture.h"
#include "window/gl_program.h"
#include "window/gl_texture_cache.h"
#include "window/scene_draw_list.h"

namespace platform {
class Camera;
}

namespace window {

class GlSceneRenderer {
  public:
    GlSceneRenderer();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Clears the frame and draws the scene; nothing but the clear without a main camera.
    // `seconds` is real time, for what moves on its own (the water's ripple).
    void Draw(const platform::Scene& scene, const platform::ShaderGlobals& globals, double seconds);

    // What the last Draw sent to the GPU.
    const DrawCounts& Counts() const { return _counts; }

  private:
    void SetGlobals(GlProgram& program, const platform::Camera& camera,
                    const platform::ShaderGlobals& globals);
    void DrawSky(const platform::Camera& camera, const platform::ShaderGlobals& globals);
    // Every batch of `role`, in colour mode `mode` (gl_scene_shaders.h).
    void DrawRole(platform::RenderRole role, int mode);
    void DrawBatch(const MeshBatch& batch, int mode);
    void DrawInstances(const std::shared_ptr<const platform::Mesh>& mesh,
                       const std::vector<float>& instances);
    void DrawHoledIce();
    void DrawOutlines();
    void DrawColored(const std::vector<float>& vertices);
    void DrawShadows();
    void DrawLines();
    void DrawParticles(const platform::Camera& camera);

    GlProgram _mesh;
    GlProgram _colored;
    GlProgram _sky;
    GlMeshCache _meshes;
    GlTextureCache _textures;
    GlPoseTexture _poses;
    SceneDrawList _list;
    DrawCounts _counts;
    // Size of one drawing pixel at one unit from the camera, and the camera's place, this frame.
    float _worldPerPixel = 0.0f;  // [Units: world units]
    glm::vec3 _eye{0.0f};
    // Lines, particles and shadows of this frame, and one line's points and drawn shape (kept
    // for their capacity).
    std::vector<float> _vertices;
    std::vector<glm::vec3> _linePoints;
    std::vector<glm::vec3> _lineShape;
    unsigned _dynamicArray = 0;
    unsigned _dynamicBuffer = 0;
    unsigned _skyArray = 0;
};

}  // namespace window
