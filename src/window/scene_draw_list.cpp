/*
 * Walks the active objects depth first and sorts what their enabled components draw into flat
 * lists. Visit hands the outline in force down the tree and passes renderers to Add, which appends
 * each instance to the batch of its mesh, texture and role and, where outlined, to its mesh's rim
 * batch. PoseOf gathers skinning matrices in one shared array that instances refer to by index.
 * Cut masks are moved last, once the ice is known. Shadows, lines and particles are kept as bare
 * pointers into the scene, so they must be read while their components still exist.
 */
#include "window/scene_draw_list.h"

#include <algorithm>

#include "core/game_object.h"
#include "render_model/blob_shadow.h"
#include "render_model/line_renderer.h"
#include "render_model/mesh_renderer.h"
#include "render_model/outline.h"
#include "render_model/particle_effect.h"
#include "render_model/skinned_mesh_renderer.h"
#include "window/gl_vertex_layout.h"

namespace window {

namespace {

// A skinned renderer carries its own mesh; the others take it from the MeshFilter on the same
// object. Null when there is none, which Add skips.
std::shared_ptr<const platform::Mesh> MeshOf(const platform::Renderer& renderer) {
    if (const auto* skinned = dynamic_cast<const platform::SkinnedMeshRenderer*>(&renderer)) {
        return skinned->sharedMesh.Shared();
    }
    const auto* filter = renderer.gameObject().GetComponent<platform::MeshFilter>();
    return filter != nullptr ? filter->mesh.Shared() : nullptr;
}

// Roles an outline traces: the meshes of things, not the ground, the water or the holes.
bool Outlined(platform::RenderRole role) {
    using platform::RenderRole;
    return role == RenderRole::Opaque || role == RenderRole::Unlit ||
           role == RenderRole::Transparent || role == RenderRole::Outline;
}

// The placement of instance `index` of `instances`.
glm::mat4 PlacementOf(const std::vector<float>& instances, std::size_t index) {
    glm::mat4 model;
    // The placement is the first 16 floats of an instance, column by column as glm stores it, so
    // instance 2 starts at float 44.
    std::copy_n(instances.begin() + static_cast<std::ptrdiff_t>(index * kInstanceFloats), 16,
                &model[0][0]);
    return model;
}

// Whether `point` lies over or under `box`, seen from above.
bool Spans(const platform::Bounds& box, glm::vec3 point) {
    return point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z &&
           point.z <= box.max.z;
}

}  // namespace

int MeshBatch::Count() const {
    return static_cast<int>(instances.size() / kInstanceFloats);
}

void AppendInstance(std::vector<float>& out, const glm::mat4& model, glm::vec4 tint,
                    float rimPixels, float firstPose) {
    const float* matrix = &model[0][0];
    out.insert(out.end(), matrix, matrix + 16);
    // The order must match SetInstanceLayout: tint at float 16, rim width at 20, first pose at 21.
    out.insert(out.end(), {tint.r, tint.g, tint.b, tint.a, rimPixels, firstPose});
}

void SceneDrawList::Collect(const platform::Scene& scene) {
    // The index maps hold positions in the batch vectors, so each map is emptied together with its
    // vector.
    _batchIndex.clear();
    _batches.clear();
    _outlineIndex.clear();
    _outlines.clear();
    _poses.clear();
    _shadows.clear();
    _lines.clear();
    _particles.clear();
    for (const platform::GameObject* root : scene.Roots()) {
        if (root->ActiveInHierarchy()) {
            Visit(*root, nullptr);
        }
    }
    LayCutMasksOnTheIce();
}

bool SceneDrawList::Has(platform::RenderRole role) const {
    for (const MeshBatch& batch : _batches) {
        if (batch.role == role) {
            return true;
        }
    }
    return false;
}

void SceneDrawList::Visit(const platform::GameObject& object, const platform::Outline* outline) {
    // An enabled outline on the object replaces the inherited one for its whole subtree; a
    // disabled one leaves the inherited outline in force.
    if (const auto* own = object.GetComponent<platform::Outline>();
        own != nullptr && own->Enabled()) {
        outline = own;
    }
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        const platform::Component* c = component;
        if (const auto* renderer = dynamic_cast<const platform::Renderer*>(c)) {
            Add(*renderer, outline);
        } else if (const auto* line = dynamic_cast<const platform::LineRenderer*>(c)) {
            _lines.push_back(line);
        } else if (const auto* effect = dynamic_cast<const platform::ParticleEffect*>(c)) {
            _particles.push_back(effect);
        } else if (const auto* shadow = dynamic_cast<const platform::BlobShadow*>(c)) {
            _shadows.push_back(shadow);
        }
    }
    for (const platform::Transform* child : object.transform().Children()) {
        // ActiveSelf is enough here: Visit reaches a child only through parents already found
        // active.
        if (child->gameObject().ActiveSelf()) {
            Visit(child->gameObject(), outline);
        }
    }
}

void SceneDrawList::Add(const platform::Renderer& renderer, const platform::Outline* outline) {
    const std::shared_ptr<const platform::Mesh> mesh = MeshOf(renderer);
    if (!mesh || mesh->indices.empty()) {
        return;
    }
    // A renderer without a material is drawn with the default values of Material.
    static const platform::Material plain;
    const platform::Material& material = renderer.sharedMaterial ? *renderer.sharedMaterial : plain;
    const glm::mat4 model = renderer.transform().LocalToWorldMatrix();
    // Taken once, so that the batch and both rim copies share one set of matrices.
    const float pose = PoseOf(renderer, *mesh);
    // A material of role Outline adds nothing to the batches; its mesh shows up only as a rim, and
    // only with an outline in force.
    if (material.role != platform::RenderRole::Outline) {
        const BatchKey key{mesh.get(), material.texture, material.role};
        // The size before the push is the index the new batch will get. For a known key
        // try_emplace changes nothing and returns the existing entry.
        const auto [found, isNew] = _batchIndex.try_emplace(key, _batches.size());
        if (isNew) {
            _batches.push_back({mesh, material.texture, material.role, {}});
        }
        AppendInstance(_batches[found->second].instances, model, material.color, 0.0f, pose);
    }
    if (outline != nullptr && Outlined(material.role)) {
        const auto [found, isNew] = _outlineIndex.try_emplace(mesh.get(), _outlines.size());
        if (isNew) {
            _outlines.push_back({mesh, {}, {}});
        }
        OutlineBatch& batch = _outlines[found->second];
        const float rim = kOutlinePixelsPerWidth * outline->Width();
        AppendInstance(batch.hidden, model, outline->HiddenColor(), rim, pose);
        AppendInstance(batch.visible, model, outline->VisibleColor(), rim, pose);
    }
}

void SceneDrawList::LayCutMasksOnTheIce() {
    if (!Has(platform::RenderRole::CutMask)) {
        return;
    }
    std::vector<platform::Bounds> ice;
    for (const MeshBatch& batch : _batches) {
        if (batch.role == platform::RenderRole::Ice) {
            // Boxes are made per instance, since one ice batch can hold many pieces at different
            // heights.
            const platform::Bounds local = batch.mesh->LocalBounds();
            for (std::size_t i = 0; i < static_cast<std::size_t>(batch.Count()); ++i) {
                ice.push_back(local.Transformed(PlacementOf(batch.instances, i)));
            }
        }
    }
    for (MeshBatch& batch : _batches) {
        if (batch.role != platform::RenderRole::CutMask) {
            continue;
        }
        const platform::Bounds local = batch.mesh->LocalBounds();
        for (std::size_t i = 0; i < static_cast<std::size_t>(batch.Count()); ++i) {
            const glm::vec3 middle = local.Transformed(PlacementOf(batch.instances, i)).Center();
            // Points into `ice`, which no longer grows, so the pointer stays valid.
            const platform::Bounds* top = nullptr;
            for (const platform::Bounds& box : ice) {
                if (Spans(box, middle) && (top == nullptr || box.max.y > top->max.y)) {
                    top = &box;
                }
            }
            if (top == nullptr) {
                continue;  // over no ice: it marks where it lies
            }
            // Every point of the mask keeps its x and z and takes the ice's height.
            float* model = &batch.instances[i * kInstanceFloats];
            // Element column * 4 + 1 is the y a column contributes. With the three axes' y at 0
            // and the translation's y at the ice top, say 0.3, every vertex lands at height 0.3
            // whatever its own y or the mask's tilt.
            for (int column = 0; column < 3; ++column) {
                model[column * 4 + 1] = 0.0f;
            }
            model[3 * 4 + 1] = top->max.y;
        }
    }
}

// Appends the joint matrices and returns the index of the first, counted in matrices: with 48
// floats already stored, the next pose starts at 3. A mesh without joint data gets -1 even when
// the renderer has matrices.
float SceneDrawList::PoseOf(const platform::Renderer& renderer, const platform::Mesh& mesh) {
    const auto* skinned = dynamic_cast<const platform::SkinnedMeshRenderer*>(&renderer);
    if (skinned == nullptr || skinned->jointMatrices.empty() || mesh.joints.empty()) {
        return -1.0f;
    }
    const auto first = static_cast<float>(_poses.size() / 16);
    for (const glm::mat4& matrix : skinned->jointMatrices) {
        _poses.insert(_poses.end(), &matrix[0][0], &matrix[0][0] + 16);
    }
    return first;
}

}  // namespace window
