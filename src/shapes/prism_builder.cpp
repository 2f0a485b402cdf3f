/*
 * Turns a 2D outline into meshes and hangs them under the object as up to three child parts.
 * BuildPrism checks its input, brings the outline into clockwise order, triangulates it once,
 * removes the parts of the previous build and then adds the new ones. Both caps share that
 * triangulation, while OutlineBandMesh makes the sides. The meshes are one unit high, and the
 * object's own scale stretches them to the wanted height.
 */
#include "shapes/prism_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "core/asset.h"
#include "core/game_object.h"
#include "core/scene.h"
#include "geometry/mesh.h"
#include "geometry/triangulation.h"
#include "physics/mesh_collider.h"
#include "render_model/material.h"
#include "render_model/mesh_renderer.h"

namespace platform {

namespace {

// Heights of the two rings in the parts' local coordinates (the object's scale gives the
// prism its height).
constexpr float kBottomY = 0.0f;
constexpr float kTopY = 1.0f;

// A face over the outline at height `y`, facing up: the triangles run the way the clockwise
// outline does.
Asset<Mesh> CapMesh(std::span<const glm::vec2> outline, const std::vector<std::uint32_t>& triangles,
                    float y, std::string name) {
    // Vertex i is outline point i, which is why the triangle indices can be copied unchanged. The
    // outline must therefore be the one, in the same order, that was triangulated.
    auto mesh = Asset<Mesh>::Make();
    mesh->name = std::move(name);
    mesh->vertices.reserve(outline.size());
    for (const glm::vec2 point : outline) {
        mesh->vertices.emplace_back(point.x, y, point.y);
    }
    mesh->normals.assign(outline.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    mesh->indices = triangles;
    return mesh;
}

}  // namespace

Asset<Mesh> OutlineBandMesh(std::span<const glm::vec2> outline, const BandShape& shape,
                            std::string name) {
    auto mesh = Asset<Mesh>::Make();
    mesh->name = std::move(name);
    mesh->vertices.reserve(4 * outline.size());
    mesh->normals.reserve(4 * outline.size());
    mesh->colors.reserve(4 * outline.size());
    mesh->indices.reserve(6 * outline.size());
    const bool inwards = shape.facing == BandFacing::Inwards;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // For the clockwise square (0, 0), (0, 1), (1, 1), (1, 0), the first edge gives an outward
        // normal of (-1, 0, 0), away from the square.
        const glm::vec2 from = outline[i];
        // The remainder joins the last point to the first, closing the band.
        const glm::vec2 to = outline[(i + 1) % outline.size()];
        // Normalizing a zero-length edge would divide by zero and put NaN into the normals.
        if (from == to) {
            continue;
        }
        // Left of the edge, which is outside for a clockwise outline.
        const glm::vec3 outwards = glm::normalize(glm::vec3(from.y - to.y, 0.0f, to.x - from.x));
        // Taken from the vertex count and not from 4 * i, because skipped edges add no vertices.
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {{from.x, shape.bottomY, from.y},
                                                     {to.x, shape.bottomY, to.y},
                                                     {from.x, shape.topY, from.y},
                                                     {to.x, shape.topY, to.y}});
        mesh->normals.insert(mesh->normals.end(), 4, inwards ? -outwards : outwards);
        mesh->colors.insert(mesh->colors.end(),
                            {shape.bottomColor, shape.bottomColor, shape.topColor, shape.topColor});
        // The winding has to agree with the normal: the inward triangles are the outward ones with
        // two corners swapped, so their front side turns with the normal.
        if (inwards) {
            mesh->indices.insert(mesh->indices.end(),
                                 {first, first + 2, first + 1, first + 2, first + 3, first + 1});
        } else {
            mesh->indices.insert(mesh->indices.end(),
                                 {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        }
    }
    return mesh;
}

void PrismBuilder::BuildPrism(std::string_view name, float height, std::span<glm::vec2> vertices,
                              glm::u8vec4 color, bool solid) {
    const std::string where = "prism '" + std::string(name) + "' of '" + gameObject().Name() + "'";
    // The checks come before anything is touched, so that a rejected call leaves the outline and
    // the earlier parts as they were.
    if (vertices.size() < 3) {
        throw EngineError(where + ": the outline has " + std::to_string(vertices.size()) +
                          " points; expected at least 3");
    }
    if (const auto bad = FirstNonFinitePoint(vertices)) {
        throw EngineError(where + ": outline point " + std::to_string(*bad) +
                          " is not a finite number; expected finite x and y");
    }
    // Written as a negated comparison so that NaN, which fails every ordering test, is rejected
    // too; isfinite then catches infinity.
    if (!(height > 0.0f) || !std::isfinite(height)) {
        throw EngineError(where + ": height " + std::to_string(height) +
                          " is not allowed; expected a finite height above 0");
    }

    // Must precede the triangulation, since the indices refer to points by position. Clockwise
    // order is also what makes the caps face up and the side normals point outwards.
    if (ClockwiseArea(vertices) < 0.0) {
        std::reverse(vertices.begin(), vertices.end());
    }
    std::vector<std::uint32_t> triangles;
    TriangulateOutline(vertices, triangles);

    // A part may have been destroyed elsewhere since the last build; Get then yields null and it
    // is skipped.
    for (const Ref<GameObject>& part : {_bottom, _top, _surround}) {
        if (GameObject* alive = part.Get()) {
            scene().DestroyImmediate(*alive);
        }
    }
    // Without the reset, a flat build after a solid one would still hold references to the old
    // bottom and surround.
    _bottom = _top = _surround = nullptr;

    // Hooks of the parts run once every field is set.
    Scene::BuildScope scope(scene());
    const glm::vec4 tint = ColorFromBytes(color);
    const auto addPart = [&](const char* prefix, Asset<Mesh> mesh, bool colliderEnabled) {
        // The object is named after its parent, whereas the mesh and material take the caller's
        // name.
        GameObject& part = scene().CreateObject(prefix + gameObject().Name(), &transform());
        part.AddComponent<MeshFilter>().mesh = mesh;
        auto& renderer = part.AddComponent<MeshRenderer>();
        renderer.sharedMaterial =
            Asset<Material>::Make(Material{mesh->name, kDiffuseShader, tint, {}});
        auto& collider = part.AddComponent<MeshCollider>();
        // The collider uses the same mesh asset as the filter, so the two shapes cannot differ.
        collider.SetSharedMesh(mesh);
        collider.SetEnabled(colliderEnabled);
        return Ref<GameObject>(part);
    };
    const std::string meshName(name);
    if (solid) {
        _bottom = addPart(kBottomPrefix,
                          CapMesh(vertices, triangles, kBottomY, kBottomPrefix + meshName), false);
        // Together with the half turn below, this mirrors the part in y alone: (2, 0, 3) becomes
        // (-2, 0, -3) and then (2, 0, 3) again, while the normal (0, 1, 0) ends as (0, -1, 0). The
        // cap stays in place and faces down.
        _bottom->transform().SetLocalScale(glm::vec3(-1.0f));
        _bottom->transform().SetLocalRotation(
            glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    // Added between the other two to keep the children in the order bottom, top, surround.
    _top = addPart(kTopPrefix, CapMesh(vertices, triangles, kTopY, kTopPrefix + meshName), true);
    if (solid) {
        _surround = addPart(
            kSurroundPrefix,
            OutlineBandMesh(vertices, {kBottomY, kTopY}, kSurroundPrefix + meshName), false);
    }
    // Replaces whatever scale the object had. With height 0.5, the top ring at local y = 1 ends up
    // 0.5 above the object's origin, before any scaling by its parents.
    transform().SetLocalScale(glm::vec3(1.0f, height, 1.0f));
}

}  // namespace platform
