/*
 * Builds a populated lake from the tuning record in a single pass when the scene starts. The start
 * first checks the scene references, then scales the ice field, builds the navigation mesh, lays
 * out the cells and rolls fish into them. The cell list links the last two steps:
 * CreateSubDivisions fills it and SpawnFishes walks it, so a rejected field size leaves it empty
 * and no fish appear. The random draws all come from the engine's generator, so their order (a
 * count per cell, then species, x, z and size for each fish) shapes the resulting lake.
 */
#include "fish/level.h"

#include <array>
#include <string>

#include "core/enum_names.h"
#include "core/errors.h"
#include "engine/engine.h"
#include "fish/fish.h"
#include "game_manager/game_manager.h"

namespace {

// Size classes by a draw r from [1, 10): the first class whose highest draw reaches r.
struct SizeClass {
    int highestDraw;
    FishSize size;
    float scale;  // uniform local scale [Units: factor]
};
constexpr std::array<SizeClass, 3> kSizeClasses{{
    {6, FishSize::Small, 1.75f},  // 6 in 9
    {8, FishSize::Medium, 3.0f},  // 2 in 9
    {9, FishSize::Big, 6.0f},     // 1 in 9
}};
constexpr int kSizeDrawMin = 1;
constexpr int kSizeDrawEnd = 10;  // exclusive

// Relies on kSizeClasses being sorted by rising highestDraw, because the first match wins: a draw
// of 7 fails 7 <= 6 and passes 7 <= 8, giving Medium. A draw above 9 falls through to the last
// class.
const SizeClass& SizeClassFor(int draw) {
    for (const SizeClass& sizeClass : kSizeClasses) {
        if (draw <= sizeClass.highestDraw) {
            return sizeClass;
        }
    }
    return kSizeClasses.back();
}

const GameConfig& Config() {
    return *GameManager::Instance().gameConfig;
}

}  // namespace

// ---- Start ------------------------------------------------------------------------------------

void Level::OnStart() {
    // Comes first so that an empty reference stops the start before anything is scaled, built or
    // spawned.
    RequireSceneFields();
    // A field of no size has nothing to scale or swim on; CreateSubDivisions reports it.
    if (Config().levelSize > 0.0f) {
        // With levelSize 50 the scale is 50 / 10 = 5 on x and z; y keeps 1 because the field is
        // flat.
        const float scale = Config().levelSize / kIceFieldMeshSize;
        iceField->transform().SetLocalScale(glm::vec3(scale, 1.0f, scale));
        // Must follow the scaling: a lake bed parented to the ice field, as AddLake makes it,
        // grows with it, and the navigation mesh has to match the final size.
        navMeshSurface->BuildNavMesh();
    }
    CreateSubDivisions();
    SpawnFishes();
}

void Level::RequireSceneFields() const {
    const char* missing = !iceField         ? "iceField"
                          : !navMeshSurface ? "navMeshSurface"
                          : !objectPool     ? "objectPool"
                                            : nullptr;
    if (missing != nullptr) {
        throw platform::EmptyReferenceError("level '" + gameObject().Name() + "': " + missing +
                                            " is not set; nothing is spawned");
    }
}

// ---- Cells ------------------------------------------------------------------------------------

float Level::SubDivisionSize() const {
    return Config().levelSize / static_cast<float>(Config().subDivisions);
}

void Level::CreateSubDivisions() {
    // Cleared before the check, so a rejected configuration cannot leave cells from an earlier
    // call behind.
    _subDivisions.clear();
    const float fieldSize = Config().levelSize;
    const int cellsPerSide = Config().subDivisions;
    // Guards the division in SubDivisionSize against zero cells. The negated comparison also
    // rejects a NaN size, which `fieldSize <= 0.0f` would let through.
    if (cellsPerSide < 1 || cellsPerSide > kMaxSubDivisions || !(fieldSize > 0.0f)) {
        engine().Errors().Log("level '" + gameObject().Name() + "': the ice field needs " +
                              "subDivisions from 1 to " + std::to_string(kMaxSubDivisions) +
                              " and levelSize > 0, got " + std::to_string(cellsPerSide) + " and " +
                              std::to_string(fieldSize) + "; no cells and no fish");
        return;
    }
    const float cellSize = SubDivisionSize();
    const float corner = -fieldSize / 2.0f;
    const glm::vec3 half(cellSize / 2.0f);
    for (int i = 0; i < cellsPerSide; ++i) {
        for (int j = 0; j < cellsPerSide; ++j) {
            // For levelSize 50 and 5 cells a side, cellSize is 10 and corner is -25, so the
            // centres lie at -20, -10, 0, 10 and 20, and the first cell spans -25 to -15.
            const glm::vec3 center(corner + (static_cast<float>(i) + 0.5f) * cellSize, 0.0f,
                                   corner + (static_cast<float>(j) + 0.5f) * cellSize);
            _subDivisions.push_back(platform::Bounds{center - half, center + half});
        }
    }
}

// ---- Fish -------------------------------------------------------------------------------------

float Level::SizeScale(FishSize size) {
    // Searches by class instead of by draw; a size absent from the table gets the first entry's
    // scale, 1.75.
    for (const SizeClass& sizeClass : kSizeClasses) {
        if (sizeClass.size == size) {
            return sizeClass.scale;
        }
    }
    return kSizeClasses.front().scale;
}

int Level::TintIndex(FishColor color) {
    switch (color) {
        case FishColor::Blue:
            return 0;
        case FishColor::Pink:
            return 1;
        default:
            return 2;
    }
}

void Level::SpawnFishes() {
    const glm::vec3 countRange = Config().fishCountInDivision;
    const double most = static_cast<double>(_subDivisions.size()) * countRange.y;
    // Tested against the highest possible draw before the first fish is made, so a refused lake
    // stays empty instead of half filled: 25 cells with y = 5 give 125. Written as a negation so
    // that NaN is refused too.
    if (!(most <= kMaxFish)) {
        engine().Errors().Log("level '" + gameObject().Name() +
                              "': fishCountInDivision asks for "
                              "up to " +
                              std::to_string(most) + " fish, more than the " +
                              std::to_string(static_cast<int>(kMaxFish)) +
                              " a lake can hold; no fish");
        return;
    }
    for (const platform::Bounds& cell : _subDivisions) {
        // The corners are diagonal: `a` has the low x and high z, `b` the high x and low z, so
        // SpawnFish passes its z bounds from high to low.
        const glm::vec3 a(cell.min.x, fishSpawnHeight, cell.max.z);
        const glm::vec3 b(cell.max.x, fishSpawnHeight, cell.min.z);
        const float count = engine().Rng().Range(countRange.x, countRange.y);
        // A fractional count rounds up: 3.2 runs k from 0 to 3 and makes four fish, while exactly
        // 3.0 makes three. Zero or less makes none.
        for (int k = 0; static_cast<float>(k) < count; ++k) {
            SpawnFish(a, b);
        }
    }
}

void Level::SpawnFish(glm::vec3 a, glm::vec3 b) {
    platform::Random& random = engine().Rng();
    if (fishData.empty()) {
        throw platform::IndexOutOfRangeError("level '" + gameObject().Name() +
                                             "': fishData is empty, there is no species to spawn");
    }
    const platform::Asset<FishData>& species =
        platform::At(fishData, random.Range(0, static_cast<int>(fishData.size())));
    platform::GameObject& object = objectPool->Get(species->Prefab, &transform());
    Fish* fish = object.GetComponent<Fish>();
    if (fish == nullptr) {
        // The copy already exists in the scene here, so it is destroyed before the throw ends the
        // whole spawn.
        scene().Destroy(object);
        throw platform::EmptyReferenceError("level '" + gameObject().Name() + "': template '" +
                                            species->Prefab.Name() + "' carries no Fish");
    }
    fish->SetData(species);
    const float x = random.Range(a.x, b.x);  // x before z: the draw order is part of the game
    const float z = random.Range(a.z, b.z);
    fish->transform().SetPosition(glm::vec3(x, fishSpawnHeight, z));
    const int tint = TintIndex(fish->fishColor);
    // Only the upper bound needs testing, as TintIndex returns 0 to 2. Three entries therefore
    // cover any colour; with two, the first fish that is neither Blue nor Pink ends the spawn.
    if (tint >= static_cast<int>(fishRBGColors.size())) {
        scene().Destroy(object);  // unfinished: never swims
        throw platform::IndexOutOfRangeError(
            "level '" + gameObject().Name() + "': fishRBGColors has " +
            std::to_string(fishRBGColors.size()) + " entries, a " +
            platform::ToName(fish->fishColor) + " fish needs entry " + std::to_string(tint));
    }
    fish->InitializeColor(fishRBGColors[static_cast<std::size_t>(tint)]);
    const SizeClass& sizeClass = SizeClassFor(random.Range(kSizeDrawMin, kSizeDrawEnd));
    fish->fishSize = sizeClass.size;
    fish->transform().SetLocalScale(glm::vec3(sizeClass.scale));
}
