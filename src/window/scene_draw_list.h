// What a frame of the scene draws, gathered from the scene by component type and material role
// alone: mesh instances batched by mesh, texture and role (one instanced draw each), the poses
// of skinned instances, outlines, blob shadows, lines and particles. A cut mask marks the hole
// in the ice under its footprint, wherever it lies above or below it: its instances are laid
// flat onto the top of the ice that spans the middle of their footprint.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "core/scene.h"
#include "geometry/mesh.h"
#include "render_model/material.h"

namespace platform {
class BlobShadow;
class LineRenderer;
class Outline;
class ParticleEffect;
class Renderer;
}  // namespace platform

namespace window {

// Instances of one mesh drawn alike: kInstanceFloats floats each (placement, tint, rim width,
// first pose matrix or -1 for the mesh as modelled).
struct MeshBatch {
    std::shared_ptr<const platform::Mesh> mesh;
    std::string texture;  // content path; empty for none
    platform::RenderRole role = platform::RenderRole::Opaque;
    std::vector<float> instances;

    int Count() const;
};

// The rim of outlined meshes: the same instances in the hidden and in the visible colour.
struct OutlineBatch {
    std::shared_ptr<const platform::Mesh> mesh;
    std::vector<float> hidden;
    std::vector<float> visible;
};

class SceneDrawList {
  public:
    // Drawing pixels of an outline's rim per pixel of its width, so that it reads on a phone's
    // dense screen. [Units: factor]
    static constexpr float kOutlinePixelsPerWidth = 1.5f;

    // Gathers what the active objects of `scene` draw, in hierarchy order.
    void Collect(const platform::Scene& scene);

    // Batches in the order their first instance was met.
    const std::vector<MeshBatch>& Batches() const { return _batches; }
    const std::vector<OutlineBatch>& Outlines() const { return _outlines; }
    // Skinning matrices of every posed instance, 16 floats each, in the order of their first
    // pose matrix.
    const std::vector<float>& Poses() const { return _poses; }
    const std::vector<const platform::BlobShadow*>& Shadows() const { return _shadows; }
    const std::vector<const platform::LineRenderer*>& Lines() const { return _lines; }
    const std::vector<const platform::ParticleEffect*>& Particles() const { return _particles; }
    bool Has(platform::RenderRole role) const;

  private:
    void Visit(const platform::GameObject& object, const platform::Outline* outline);
    void Add(const platform::Renderer& renderer, const platform::Outline* outline);
    // The first pose matrix of the renderer's pose, added now; -1 when it has none.
    float PoseOf(const platform::Renderer& renderer, const platform::Mesh& mesh);
    // Lays each CutMask instance flat onto the top of the highest Ice instance's box that spans
    // the middle of its footprint; one over no ice stays where it is.
    void LayCutMasksOnTheIce();

    using BatchKey = std::tuple<const platform::Mesh*, std::string, platform::RenderRole>;
    std::map<BatchKey, std::size_t> _batchIndex;
    std::vector<MeshBatch> _batches;
    std::map<const platform::Mesh*, std::size_t> _outlineIndex;
    std::vector<OutlineBatch> _outlines;
    std::vector<float> _poses;
    std::vector<const platform::BlobShadow*> _shadows;
    std::vector<const platform::LineRenderer*> _lines;
    std::vector<const platform::ParticleEffect*> _particles;
};

// Appends one instance (kInstanceFloats floats) to `out`.
void AppendInstance(std::vector<float>& out, const glm::mat4& model, glm::vec4 tint,
                    float rimPixels, float firstPose);

}  // namespace window
