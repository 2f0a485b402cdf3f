// Where the content's models attach in the game scene: the character's skinned body posed by its
// clips, each fish's body with its species' model swimming at its animator's speed, the gear, the
// hook and the bobber, and the scenery around the field.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fish/fish.h"
#include "model/model_files.h"
#include "model/skeleton_animator.h"
#include "player/bobber.h"
#include "player/fishing_pole.h"
#include "render_model/mesh_renderer.h"
#include "render_model/skinned_mesh_renderer.h"
#include "scene/game_content.h"
#include "scene/game_scene.h"
#include "scene/game_scene_parts.h"
#include "support/engine_fixture.h"

namespace {

// Loads the real game content, builds the game scene from it and compares what the scene's objects
// carry with that same content. The constructor registers the scene, loads it and steps once, so
// each test starts with a scene that has already run a step. Tests then look objects up by name,
// let time pass where animation matters, and compare meshes, parents or positions.
class ModelAttachmentTest : public EngineTest {
  protected:
    ModelAttachmentTest() {
        RegisterGameScene(*engine, content);
        engine->LoadSceneImmediately(kGameSceneBuildIndex);
        Step();
    }

    platform::GameObject& Object(const char* name) const {
        platform::GameObject* object = engine->GetScene().FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // Member initialisers run before the constructor's body, so the content is loaded by the time
    // RegisterGameScene receives it. Scene and tests hold the same const object, which is why
    // meshes can be compared directly.
    std::shared_ptr<const GameContent> content =
        std::make_shared<const GameContent>(LoadGameContent());
};

TEST_F(ModelAttachmentTest, TheCharactersBodyIsTheAnglerPosedByItsClips) {
    platform::GameObject& character = Object("Character");
    const auto* body = character.GetComponent<platform::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sharedMesh, content->world.character.model->mesh);
    // Time has to pass before the checks below: the clip time must have moved beyond 0, and the
    // body must hold one matrix for each joint of the skeleton.
    StepSeconds(0.5f);
    EXPECT_EQ(body->jointMatrices.size(), content->world.character.model->skeleton.joints.size());
    EXPECT_EQ(character.GetComponent<platform::SkeletonAnimator>()->ClipTime() > 0.0, true);
}

TEST_F(ModelAttachmentTest, EveryFishSwimsInItsSpeciesModel) {
    StepSeconds(1.0f);
    // Counts the fish checked, because the loops below would pass without testing anything in a
    // scene that has none.
    int fishSeen = 0;
    for (const platform::GameObject* root : engine->GetScene().Roots()) {
        for (Fish* fish : root->GetComponentsInChildren<Fish>()) {
            const auto* body =
                fish->gameObject().GetComponentInChildren<platform::SkinnedMeshRenderer>();
            ASSERT_NE(body, nullptr);
            // Models are loaded once per process: the species' files give the same meshes.
            bool fromContent = false;
            for (std::size_t i = 0; i < content->fish.species.size(); ++i) {
                // Species i has its model in the file numbered i, so three species would mean
                // fish_0.glb to fish_2.glb. Matching one of them is enough, and |= keeps an early
                // match when later files differ.
                fromContent |=
                    body->sharedMesh ==
                    platform::LoadModelFile("assets/fish_" + std::to_string(i) + ".glb")->mesh;
            }
            EXPECT_TRUE(fromContent);
            EXPECT_FALSE(body->jointMatrices.empty());
            ++fishSeen;
        }
    }
    EXPECT_GT(fishSeen, 0);
}

TEST_F(ModelAttachmentTest, GearHookAndBobberTakeTheirModels) {
    const FishingPole* found = Object("Character").GetComponentInChildren<FishingPole>(true);
    ASSERT_NE(found, nullptr);
    const FishingPole& pole = *found;
    ASSERT_EQ(pole.fishingPoleMeshes.size(), content->gear.poles.size());
    // Bait meshes and the content's baits are paired by index, so both lists must keep the same
    // order.
    for (std::size_t i = 0; i < pole.baitMeshes.size(); ++i) {
        EXPECT_EQ(pole.baitMeshes[i]->GetComponent<platform::MeshFilter>()->mesh,
                  content->gear.baits[i].model.model->mesh);
        // Compares addresses: each bait must hang directly from the hook's transform, not from
        // something between them.
        EXPECT_EQ(pole.baitMeshes[i]->transform().Parent(), &pole.Hook().transform());
    }
    // Index 2 needs content with at least three poles.
    EXPECT_EQ(pole.fishingPoleMeshes[2]->GetComponent<platform::MeshFilter>()->mesh,
              content->gear.poles[2].model.model->mesh);
    EXPECT_EQ(pole.Hook().GetComponent<platform::MeshFilter>()->mesh,
              content->world.hook.model->mesh);
    EXPECT_EQ(Object("Bobber").GetComponent<platform::MeshFilter>()->mesh,
              content->world.bobber.model->mesh);
}

TEST_F(ModelAttachmentTest, SceneryStandsAroundTheFieldsEdgeTheSameEveryTime) {
    const float half = content->config->levelSize / 2.0f;
    std::vector<glm::vec3> places;
    for (const platform::Transform* child : Object("Scenery").transform().Children()) {
        const glm::vec3 at = child->Position();
        // The larger of the two distances decides whether a point is outside the square field.
        // With a half side of 5, (6, 2) gives 6 and passes, while (4, -4.5) gives 4.5 and fails.
        EXPECT_GT(std::max(std::abs(at.x), std::abs(at.z)), half) << child->gameObject().Name();
        places.push_back(at);
    }
    // Also keeps the loop above from passing on an empty Scenery object.
    EXPECT_GT(places.size(), 40u);

    // The second load happens in the same engine, so placement must not depend on state left by
    // the first, such as a random sequence that simply runs on. Scenery is looked up again by name
    // instead of keeping the earlier object.
    engine->LoadSceneImmediately(kGameSceneBuildIndex);
    std::vector<glm::vec3> again;
    for (const platform::Transform* child : Object("Scenery").transform().Children()) {
        again.push_back(child->Position());
    }
    // Compares exactly and in order, so a changed order of children fails even if the same places
    // are used.
    EXPECT_EQ(again, places);
}

}  // namespace
