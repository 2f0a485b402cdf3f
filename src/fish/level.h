// The lake's spawner: when the scene starts it sizes the ice field from the tuning record, builds
// the navigation mesh the fish swim on, divides the field into a square grid of cells and fills
// every cell with a random number of fish of random species, tints and size classes.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "core/asset.h"
#include "core/component.h"
#include "core/game_object.h"
#include "core/object_pool.h"
#include "fish/fish_data.h"
#include "geometry/mesh.h"
#include "levels/level_enums.h"
#include "navigation/nav_mesh_surface.h"

class Level : public platform::Component {
  public:
    // The ice field's mesh is this wide at scale 1. [Units: world units]
    static constexpr float kIceFieldMeshSize = 10.0f;
    // Most cells a side, and most fish a lake may be asked to hold (subDivisions squared times
    // the highest count per cell): beyond them the start would take minutes or run out of
    // memory, so nothing is spawned. [Limit: cells; fish]
    static constexpr int kMaxSubDivisions = 100;
    static constexpr double kMaxFish = 10000.0;

    // ---- Set in the scene ----
    // The ice field, centred on the origin; scaled to cover the whole field.
    platform::Ref<platform::GameObject> iceField;
    // Builds the navigation mesh from the scene's marked geometry.
    platform::Ref<platform::NavMeshSurface> navMeshSurface;
    // Creates the fish; none is ever given back.
    platform::Ref<platform::ObjectPool> objectPool;
    // World height at which fish are placed. [Units: world units]
    float fishSpawnHeight = -1.0f;
    // The species that can appear, each with equal chance.
    std::vector<platform::Asset<FishData>> fishData;
    // Tints by fish colour: Blue, Pink, Yellow (any other colour takes entry 2). [Units: RGBA]
    std::vector<glm::vec4> fishRBGColors;

    // ---- Cells ----
    // Side of one cell: levelSize / subDivisions, read at each call. [Units: world units]
    float SubDivisionSize() const;
    // Rebuilds the cells column by column (x outer, z inner), centred on the origin. A field
    // with subDivisions < 1 or levelSize <= 0 has no cells; the error log says so.
    void CreateSubDivisions();
    // The cells built by CreateSubDivisions.
    const std::vector<platform::Bounds>& SubDivisions() const { return _subDivisions; }

    // ---- Fish ----
    // Creates the fish of every cell, as children of this object. Throws IndexOutOfRangeError
    // when fishData is empty or fishRBGColors lacks a fish's tint; the fish made before stay.
    void SpawnFishes();
    // The tint entry for a fish colour: Blue 0, Pink 1, Yellow and any other value 2.
    static int TintIndex(FishColor color);
    // The uniform local scale a spawned fish of that size class gets. [Units: factor]
    static float SizeScale(FishSize size);

  protected:
    // Sizes the field and builds the navigation mesh (not for a levelSize <= 0), then the cells
    // and the fish.
    void OnStart() override;

  private:
    // Throws EmptyReferenceError naming the first scene field left empty.
    void RequireSceneFields() const;
    // Creates one fish in the square spanned by the spawn corners `a` and `b`.
    void SpawnFish(glm::vec3 a, glm::vec3 b);

    std::vector<platform::Bounds> _subDivisions;
};
