// GameManager's creation hook and the class-wide Instance it gets from the Singleton template:
// found, created when missing, kept while alive, searched again once dead.
#include <gtest/gtest.h>

#include "game_manager/game_manager.h"
#include "support/engine_fixture.h"

namespace frame_test {
// A singleton class in a named namespace, to see the created object's full name.
class Probe : public Singleton<Probe> {};
}  // namespace frame_test

namespace {

using platform::GameObject;

class GameManagerTest : public EngineTest {
  protected:
    platform::AppSettings& settings() { return engine->Settings(); }
};

TEST_F(GameManagerTest, CreationSetsFrameRateAndScreenSleep) {
    settings().SetTargetFrameRate(30);
    settings().SetScreenSleepTimeout(platform::AppSettings::kSystemSetting);
    Create("manager").AddComponent<GameManager>();
    EXPECT_EQ(settings().TargetFrameRate(), 60);
    EXPECT_EQ(settings().ScreenSleepTimeout(), platform::AppSettings::kNeverSleep);
}

TEST_F(GameManagerTest, CreationWaitsForTheObjectToBeActive) {
    GameObject& holder = Create("manager");
    holder.SetActive(false);
    holder.AddComponent<GameManager>();
    EXPECT_EQ(settings().TargetFrameRate(), -1);
    holder.SetActive(true);
    EXPECT_EQ(settings().TargetFrameRate(), 60);
}

TEST_F(GameManagerTest, InstanceIsTheComponentOfTheScene) {
    GameManager& placed = Create("manager").AddComponent<GameManager>();
    placed.gameConfig = platform::Asset<GameConfig>::Make();
    const std::size_t objects = scene().ObjectCount();
    EXPECT_EQ(&GameManager::Instance(), &placed);
    EXPECT_EQ(scene().ObjectCount(), objects);
    EXPECT_FLOAT_EQ(GameManager::Instance().gameConfig->levelSize, 50.0f);
}

TEST_F(GameManagerTest, MissingInstanceIsCreatedOnAnObjectNamedAfterTheClass) {
    GameManager& created = GameManager::Instance();
    EXPECT_EQ(created.gameObject().Name(), "GameManager");
    EXPECT_EQ(scene().FindObject("GameManager"), &created.gameObject());
    EXPECT_EQ(&GameManager::Instance(), &created);
    // Its creation hook ran while it was created.
    EXPECT_EQ(settings().TargetFrameRate(), 60);
    // Nothing was set in the scene, so using the record fails on the empty reference.
    EXPECT_THROW(static_cast<void>(created.gameConfig->levelSize), platform::EmptyReferenceError);
}

TEST_F(GameManagerTest, CreatedObjectNameIsNamespaceQualified) {
    EXPECT_EQ(frame_test::Probe::Instance().gameObject().Name(), "frame_test::Probe");
}

TEST_F(GameManagerTest, OfTwoComponentsTheFirstFoundIsKept) {
    GameManager& first = Create("first").AddComponent<GameManager>();
    GameManager& second = Create("second").AddComponent<GameManager>();
    EXPECT_EQ(&GameManager::Instance(), &first);
    // The cache holds while the component lives, even once it can no longer be found.
    first.gameObject().SetActive(false);
    EXPECT_EQ(&GameManager::Instance(), &first);
    EXPECT_TRUE(second.IsActiveAndEnabled());
}

TEST_F(GameManagerTest, ComponentOnAnInactiveObjectIsNotFound) {
    GameObject& hidden = Create("hidden");
    hidden.SetActive(false);
    GameManager& inactive = hidden.AddComponent<GameManager>();
    GameManager& instance = GameManager::Instance();
    EXPECT_NE(&instance, &inactive);
    EXPECT_EQ(instance.gameObject().Name(), "GameManager");
}

TEST_F(GameManagerTest, DestroyedInstanceIsSearchedForAgain) {
    GameManager& old = Create("old").AddComponent<GameManager>();
    EXPECT_EQ(&GameManager::Instance(), &old);
    scene().Destroy(old.gameObject());
    Step();
    GameManager& replacement = Create("new").AddComponent<GameManager>();
    EXPECT_EQ(&GameManager::Instance(), &replacement);
}

TEST_F(GameManagerTest, ReloadedSceneGivesItsOwnInstance) {
    engine->RegisterScene(0, [](platform::Scene& loaded) {
        loaded.CreateObject("manager").AddComponent<GameManager>();
    });
    engine->LoadSceneImmediately(0);
    GameManager* first = &GameManager::Instance();
    EXPECT_EQ(first->gameObject().Name(), "manager");
    engine->LoadSceneImmediately(0);
    GameManager& second = GameManager::Instance();
    EXPECT_EQ(second.gameObject().Name(), "manager");
    EXPECT_EQ(scene().FindFirstObjectOfType<GameManager>(), &second);
}

}  // namespace
