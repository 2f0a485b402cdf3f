#include "ice_cutting/hole_wall.h"

#include "core/asset.h"
#include "core/game_object.h"
#include "core/scene.h"
#include "geometry/mesh.h"
#include "render_model/material.h"
#include "render_model/mesh_renderer.h"
#include "shapes/prism_builder.h"

namespace HoleWall {

platform::GameObject& Add(platform::GameObject& piece, std::span<const glm::vec2> outline,
                          glm::vec2 offset) {
    platform::GameObject& wall = piece.scene().CreateObject("HoleWall", &piece.transform());
    const platform::BandShape shape{-kThickness, 0.0f, platform::BandFacing::Inwards, kTopColor,
                                    kBottomColor};
    wall.AddComponent<platform::MeshFilter>().mesh =
        platform::OutlineBandMesh(outline, shape, "HoleWall");
    wall.transform().SetPosition({offset.x, 0.0f, offset.y});
    // The piece's root carries its height as a y scale; the wall keeps world units.
    const float pieceScaleY = piece.transform().LocalScale().y;
    wall.transform().SetLocalScale({1.0f, 1.0f / pieceScaleY, 1.0f});
    auto& renderer = wall.AddComponent<platform::MeshRenderer>();
    renderer.sharedMaterial = platform::Asset<platform::Material>::Make();
    renderer.sharedMaterial->name = "HoleWall";
    renderer.castShadows = false;
    return wall;
}

}  // namespace HoleWall
