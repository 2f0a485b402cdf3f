/*
 * Gives each completed ice cut a visible wall. The cut event leads to the cutter's last "Center"
 * marker, from there to the piece's root and its builder, and so to the top face, whose outline
 * becomes a band mesh on a new child object.
 */
#include "ice_cutting/hole_wall.h"

#include <vector>

#include <glm/vec2.hpp>

#include "core/asset.h"
#include "core/game_object.h"
#include "core/scene.h"
#include "geometry/mesh.h"
#include "ice_cutting/ice_cutter.h"
#include "render_model/material.h"
#include "render_model/mesh_renderer.h"
#include "shapes/prism_builder.h"

void HoleWalls::OnCreate() {
    _iceCutComplete = IceCutter::OnIceCutComplete.Connect([this] {
        // The cutter sets LastCut before it raises the event, so this is the piece just cut.
        if (const platform::GameObject* center = IceCutter::Instance().LastCut.Get()) {
            AddWall(*center);
        }
    });
}

void HoleWalls::OnDestroy() {
    // The handler captures this object, so it must not outlive it.
    _iceCutComplete.Disconnect();
}

void HoleWalls::AddWall(const platform::GameObject& center) {
    const platform::Transform* root = center.transform().Parent();
    const auto* builder =
        root != nullptr ? root->gameObject().GetComponent<platform::PrismBuilder>() : nullptr;
    const platform::GameObject* top = builder != nullptr ? builder->Top().Get() : nullptr;
    const auto* filter = top != nullptr ? top->GetComponent<platform::MeshFilter>() : nullptr;
    if (filter == nullptr || !filter->mesh) {
        return;
    }
    // The top face's vertices are the clockwise outline, in order (prism_builder.h).
    std::vector<glm::vec2> outline;
    outline.reserve(filter->mesh->vertices.size());
    for (const glm::vec3& vertex : filter->mesh->vertices) {
        outline.emplace_back(vertex.x, vertex.z);
    }
    // The band spans heights -0.3 to 0.
    const platform::BandShape shape{kIceSurfaceHeight - kThickness, kIceSurfaceHeight,
                                    platform::BandFacing::Inwards, kTopColor, kBottomColor};
    platform::GameObject& wall = scene().CreateObject("HoleWall", &transform());
    wall.AddComponent<platform::MeshFilter>().mesh =
        platform::OutlineBandMesh(outline, shape, "HoleWall");
    const glm::vec3 place = top->transform().Position();
    // The outline is local to the top part, so its x and z carry over. Its height, about 0.5 once
    // settled, is dropped so that the band's heights count from world zero.
    wall.transform().SetPosition({place.x, 0.0f, place.z});
    auto& renderer = wall.AddComponent<platform::MeshRenderer>();
    renderer.sharedMaterial = platform::Asset<platform::Material>::Make();
    renderer.sharedMaterial->name = "HoleWall";
    renderer.castShadows = false;
}
