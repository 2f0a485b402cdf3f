// The Level spawner: sizing the ice field, the navigation mesh over it, the grid of cells, the
// fish count per cell, the order of the random draws (replayed through a seeded Random), species,
// tints, size classes, the spawn height, and content that cannot be spawned.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/random.h"
#include "engine/engine.h"
#include "fish/fish.h"
#include "fish/level.h"
#include "game_manager/game_manager.h"
#include "navigation/nav_mesh.h"
#include "render_model/skinned_mesh_renderer.h"
#include "support/fish_scene.h"
#include "support/vector_expect.h"

namespace {

// Seed of the engine's random source while the Level starts.
constexpr std::uint64_t kSeed = 77;

// What a fish should be, predicted by replaying the spawner's draws.
struct Expected {
    int species;
    glm::vec3 position;
    FishSize size;
    float scale;
};

// The size class of a draw r from [1, 10), as the game's table has it.
Expected SizeClass(int r) {
    if (r <= 6) {
        return {0, {}, FishSize::Small, 1.75f};
    }
    if (r <= 8) {
        return {0, {}, FishSize::Medium, 3.0f};
    }
    return {0, {}, FishSize::Big, 6.0f};
}

class FishSpawningTest : public FishSceneTest {
  protected:
    FishSpawningTest() {
        config.fishCountInDivision = glm::vec3(1.0f, 5.0f, 0.0f);
        setUpLevel = [](Level&) { platform::Engine::Current().Rng().Seed(kSeed); };
    }

    // The fish the spawner makes with kSeed: counts per cell column by column, then per fish
    // species, x, z and size class. Also returns the replica, positioned after the last draw.
    std::vector<Expected> Replay(platform::Random& replica) {
        std::vector<Expected> fish;
        const float size = config.levelSize / static_cast<float>(config.subDivisions);
        for (int i = 0; i < config.subDivisions; ++i) {
            for (int j = 0; j < config.subDivisions; ++j) {
                const float minX = -config.levelSize / 2 + static_cast<float>(i) * size;
                const float minZ = -config.levelSize / 2 + static_cast<float>(j) * size;
                const float count =
                    replica.Range(config.fishCountInDivision.x, config.fishCountInDivision.y);
                for (int k = 0; static_cast<float>(k) < count; ++k) {
                    const int kind = replica.Range(0, static_cast<int>(species.size()));
                    const float x = replica.Range(minX, minX + size);
                    const float z = replica.Range(minZ + size, minZ);
                    Expected made = SizeClass(replica.Range(1, 10));
                    made.species = kind;
                    made.position = {x, level().fishSpawnHeight, z};
                    fish.push_back(made);
                }
            }
        }
        return fish;
    }

    // Fish per cell, cells in the Level's order, counted by where the fish stand.
    std::vector<int> CountPerCell() {
        std::vector<int> counts;
        for (const platform::Bounds& cell : level().SubDivisions()) {
            int count = 0;
            for (const Fish* fish : SpawnedFish()) {
                const glm::vec3 p = fish->transform().Position();
                count += p.x >= cell.min.x && p.x <= cell.max.x && p.z >= cell.min.z &&
                         p.z <= cell.max.z;
            }
            counts.push_back(count);
        }
        return counts;
    }
};

// ---- Field and cells --------------------------------------------------------------------------

TEST_F(FishSpawningTest, StartScalesTheIceFieldAndBuildsTheNavigationMeshOverIt) {
    for (const float size : {50.0f, 30.0f}) {
        SCOPED_TRACE(size);
        ResetEngine();
        config.levelSize = size;
        LoadLake();
        ExpectNear(level().iceField->transform().LocalScale(), {size / 10, 1, size / 10});
        // Built after the scaling: the mesh reaches the field's edges, less the agent's radius
        // and a voxel.
        const platform::Bounds bounds = engine->Service<platform::NavMesh>().Stats().bounds;
        EXPECT_NEAR(bounds.min.x, -size / 2, 1.0f);
        EXPECT_NEAR(bounds.max.x, size / 2, 1.0f);
        EXPECT_NEAR(bounds.min.z, -size / 2, 1.0f);
        EXPECT_NEAR(bounds.max.z, size / 2, 1.0f);
    }
}

TEST_F(FishSpawningTest, TheDefaultFieldHasTwentyFiveTenUnitCellsColumnByColumn) {
    LoadLake();
    EXPECT_FLOAT_EQ(level().SubDivisionSize(), 10.0f);
    const auto& cells = level().SubDivisions();
    ASSERT_EQ(cells.size(), 25u);
    const float centres[] = {-20, -10, 0, 10, 20};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const platform::Bounds& cell = cells[static_cast<std::size_t>(i * 5 + j)];
            ExpectNear(cell.Center(), {centres[i], 0, centres[j]});
            ExpectNear(cell.Size(), {10, 10, 10});
        }
    }
}

TEST_F(FishSpawningTest, SubDivisionSizeIsReadAtEachCall) {
    LoadLake();
    GameConfig& live = *GameManager::Instance().gameConfig;
    live.levelSize = 36.0f;
    live.subDivisions = 4;
    EXPECT_FLOAT_EQ(level().SubDivisionSize(), 9.0f);
    level().CreateSubDivisions();
    ASSERT_EQ(level().SubDivisions().size(), 16u);
    ExpectNear(level().SubDivisions().front().Center(), {-13.5f, 0, -13.5f});
    ExpectNear(level().SubDivisions()[1].Center(), {-13.5f, 0, -4.5f});
}

TEST_F(FishSpawningTest, AFieldWithoutCellsSaysSoAndSpawnsNothing) {
    struct Case {
        int subDivisions;
        float levelSize;
    };
    for (const Case c : {Case{0, 50.0f}, Case{-3, 50.0f}, Case{5, 0.0f}, Case{5, -10.0f},
                         Case{Level::kMaxSubDivisions + 1, 50.0f}}) {
        SCOPED_TRACE(std::to_string(c.subDivisions) + " cells of " + std::to_string(c.levelSize));
        ResetEngine();
        config.subDivisions = c.subDivisions;
        config.levelSize = c.levelSize;
        LoadLake();
        EXPECT_TRUE(level().SubDivisions().empty());
        EXPECT_TRUE(SpawnedFish().empty());
        EXPECT_EQ(engine->Errors().Entries().size(), 1u);
        EXPECT_TRUE(engine->Errors().Contains(
            "level 'Lake': the ice field needs subDivisions from 1 to 100 and levelSize > 0"));
    }
}

// Tuning typed in the parameter editor is not checked like content: a lake asked for millions of
// fish spawned them one by one for minutes.
TEST_F(FishSpawningTest, AskingForMoreFishThanALakeHoldsSpawnsNone) {
    config.subDivisions = 100;
    config.fishCountInDivision = {1.0f, 2.0f, 0.0f};
    LoadLake();
    EXPECT_EQ(level().SubDivisions().size(), 10000u);
    EXPECT_TRUE(SpawnedFish().empty());
    EXPECT_TRUE(engine->Errors().Contains("more than the 10000 a lake can hold"));
}

// ---- Fish per cell ----------------------------------------------------------------------------

TEST_F(FishSpawningTest, EveryCellGetsItsDrawnCountRoundedUp) {
    struct Case {
        float lowest;
        float highest;
        int perCell;
    };
    for (const Case c : {Case{2, 2, 2}, Case{1.5f, 2, 2}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.lowest) + " to " + std::to_string(c.highest));
        ResetEngine();
        config.fishCountInDivision = glm::vec3(c.lowest, c.highest, 0.0f);
        LoadLake();
        EXPECT_EQ(CountPerCell(), std::vector<int>(25, c.perCell));
        EXPECT_EQ(SpawnedFish().size(), static_cast<std::size_t>(25 * c.perCell));
    }
}

TEST_F(FishSpawningTest, DrawsComeCountFirstThenSpeciesXZAndSizePerFish) {
    LoadLake();
    platform::Random replica(kSeed);
    const std::vector<Expected> expected = Replay(replica);
    const std::vector<Fish*> spawned = SpawnedFish();
    ASSERT_EQ(spawned.size(), expected.size());
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        SCOPED_TRACE(i);
        const Fish& fish = *spawned[i];
        const Expected& e = expected[i];
        EXPECT_EQ(fish.Data(), species[static_cast<std::size_t>(e.species)]);
        ExpectNear(fish.transform().Position(), e.position, 1e-5f);
        EXPECT_EQ(fish.fishSize, e.size);
        ExpectNear(fish.transform().LocalScale(), glm::vec3(e.scale));
    }
    // The spawner made no draw of its own beyond these.
    EXPECT_EQ(engine->Rng().Range(0, 1 << 30), replica.Range(0, 1 << 30));
}

TEST_F(FishSpawningTest, FishAreChildrenOfTheLevelMadeThroughItsPool) {
    LoadLake();
    const std::vector<Fish*> spawned = SpawnedFish();
    ASSERT_FALSE(spawned.empty());
    EXPECT_EQ(level().objectPool->OutCount(), static_cast<int>(spawned.size()));
    for (const Fish* fish : spawned) {
        EXPECT_EQ(fish->transform().Parent(), &level().transform());
    }
}

// ---- Species, tints, height -------------------------------------------------------------------

TEST_F(FishSpawningTest, OneSpeciesMakesEveryFishAndItsTemplateColourPicksTheTint) {
    species = {MakeSpecies(FishColor::Pink, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f))};
    LoadLake();
    for (const Fish* fish : SpawnedFish()) {
        EXPECT_EQ(fish->Data(), species[0]);
        EXPECT_EQ(fish->fishColor, FishColor::Pink);
        EXPECT_EQ(fish->FishRGBColor(), kTints[1]);
        EXPECT_EQ(fish->outline->HiddenColor(), kTints[1]);
        const auto* body =
            fish->gameObject().GetComponentInChildren<platform::SkinnedMeshRenderer>();
        EXPECT_EQ(body->sharedMaterial->color, kTints[1]);
    }
}

TEST_F(FishSpawningTest, TintsFollowTheColourAndAnyOtherValueTakesTheThird) {
    struct Case {
        FishColor color;
        std::size_t tint;
    };
    const Case cases[] = {{FishColor::Blue, 0},
                          {FishColor::Pink, 1},
                          {FishColor::Yellow, 2},
                          {static_cast<FishColor>(7), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToName(c.color));
        ResetEngine();
        species = {MakeSpecies(c.color, glm::vec4(1.0f))};
        LoadLake();
        ASSERT_FALSE(SpawnedFish().empty());
        for (const Fish* fish : SpawnedFish()) {
            EXPECT_EQ(fish->FishRGBColor(), kTints[c.tint]);
        }
    }
}

TEST_F(FishSpawningTest, EveryFishStartsAtTheSpawnHeight) {
    setUpLevel = [](Level& made) { made.fishSpawnHeight = -3.0f; };
    LoadLake();
    ASSERT_FALSE(SpawnedFish().empty());
    for (const Fish* fish : SpawnedFish()) {
        EXPECT_FLOAT_EQ(fish->transform().Position().y, -3.0f);
    }
}

// ---- Content that cannot be spawned -----------------------------------------------------------

TEST_F(FishSpawningTest, ALevelWithoutItsSceneFieldsNamesTheMissingOne) {
    struct Case {
        const char* field;
        std::function<void(Level&)> clear;
    };
    const Case cases[] = {{"iceField", [](Level& made) { made.iceField = nullptr; }},
                          {"navMeshSurface", [](Level& made) { made.navMeshSurface = nullptr; }},
                          {"objectPool", [](Level& made) { made.objectPool = nullptr; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ResetEngine();
        setUpLevel = c.clear;
        LoadLake();
        EXPECT_TRUE(SpawnedFish().empty());
        EXPECT_TRUE(engine->Errors().Contains(std::string("level 'Lake': ") + c.field +
                                              " is not set; nothing is spawned"));
    }
}

TEST_F(FishSpawningTest, NoSpeciesStopsSpawningWithAClearError) {
    species.clear();
    LoadLake();
    EXPECT_TRUE(SpawnedFish().empty());
    EXPECT_TRUE(engine->Errors().Contains("level 'Lake': fishData is empty"));
}

TEST_F(FishSpawningTest, AMissingTintStopsSpawningAndKeepsTheFishMadeBefore) {
    species = {MakeSpecies(FishColor::Blue, glm::vec4(1.0f)),
               MakeSpecies(FishColor::Yellow, glm::vec4(1.0f))};
    setUpLevel = [](Level& made) {
        platform::Engine::Current().Rng().Seed(kSeed);
        made.fishRBGColors.resize(2);  // no tint for Yellow
    };
    LoadLake();
    platform::Random replica(kSeed);
    const std::vector<Expected> expected = Replay(replica);
    std::size_t firstYellow = 0;
    while (firstYellow < expected.size() && expected[firstYellow].species == 0) {
        ++firstYellow;
    }
    ASSERT_LT(firstYellow, expected.size());
    Step();  // the unfinished fish goes at the end of the frame it was made in
    const std::vector<Fish*> kept = SpawnedFish();
    ASSERT_EQ(kept.size(), firstYellow);
    for (const Fish* fish : kept) {
        EXPECT_EQ(fish->fishColor, FishColor::Blue);
    }
    EXPECT_TRUE(engine->Errors().Contains(
        "level 'Lake': fishRBGColors has 2 entries, a Yellow fish needs entry 2"));
}

}  // namespace
