#include "ice_cutting/ice_cut_piece.h"

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "core/game_object.h"
#include "core/scene.h"
#include "geometry/triangulation.h"
#include "ice_cutting/vector3_extensions.h"
#include "render_model/mesh_renderer.h"
#include "shapes/prism_builder.h"

namespace IceCutPiece {

namespace {

// The loop on the ground plane as (x, z + shift); heights are dropped.
std::vector<glm::vec2> Outline(std::span<const glm::vec3> loop) {
    std::vector<glm::vec2> outline;
    outline.reserve(loop.size());
    for (const glm::vec3& point : loop) {
        outline.emplace_back(point.x, point.z + kOutlineShiftZ);
    }
    return outline;
}

// The mean of the outline's points on the ground plane (the builder may have reversed them).
glm::vec3 OutlineCentroid(const std::vector<glm::vec2>& outline) {
    std::vector<glm::vec3> lifted;
    lifted.reserve(outline.size());
    for (const glm::vec2 point : outline) {
        lifted.push_back(Vector3Extensions::XZ(point));
    }
    return Vector3Extensions::Centroid(lifted);
}

// Moves each part by minus the centre of the box that holds both the world origin and the
// part's drawn bounds: the parts end at heights 0.45 to 0.55, pulled towards the world origin
// across the ice by up to a quarter of the piece's extent.
void SettleParts(platform::GameObject& root,
                 const platform::Asset<platform::Material>& cutMaskMaterial) {
    const glm::vec3 rootPosition = root.transform().Position();
    for (platform::MeshRenderer* renderer :
         root.GetComponentsInChildren<platform::MeshRenderer>()) {
        renderer->sharedMaterial = cutMaskMaterial;
        platform::Bounds withOrigin;  // empty, at the origin
        withOrigin.Encapsulate(renderer->WorldBounds());
        renderer->transform().SetPosition(rootPosition - withOrigin.Center());
    }
}

platform::MeshRenderer& RendererOf(const platform::Ref<platform::GameObject>& part) {
    return *part->GetComponent<platform::MeshRenderer>();
}

}  // namespace

bool EnclosesArea(std::span<const glm::vec3> loop) {
    std::vector<std::uint32_t> triangles;
    platform::TriangulateOutline(Outline(loop), triangles);
    return !triangles.empty();
}

platform::GameObject& Build(platform::Scene& scene, std::span<const glm::vec3> loop,
                            const platform::Asset<platform::Material>& cutMaskMaterial) {
    std::vector<glm::vec2> outline = Outline(loop);
    platform::GameObject& root = scene.CreateObject(kRootName);
    auto& builder = root.AddComponent<platform::PrismBuilder>();
    builder.BuildPrism(kRootName, kHeight, outline, kColor, true);

    const glm::vec3 centroid = OutlineCentroid(outline);
    root.transform().SetPosition({centroid.x, kRootHeight, centroid.z});
    SettleParts(root, cutMaskMaterial);

    // Created under the root: its placement is all set below, so creating it at the origin and
    // re-parenting it would end the same.
    platform::GameObject& center = scene.CreateObject(kCenterName, &root.transform());
    platform::MeshRenderer& surround = RendererOf(builder.Surround());
    center.transform().SetPosition(surround.WorldBounds().Center());
    center.transform().SetRotation(platform::kIdentityRotation);
    center.transform().SetLocalScale(glm::vec3(1.0f));

    surround.SetEnabled(false);  // the side band is never drawn
    platform::MeshRenderer& top = RendererOf(builder.Top());
    top.castShadows = false;
    top.receiveShadows = false;
    return center;
}

}  // namespace IceCutPiece
