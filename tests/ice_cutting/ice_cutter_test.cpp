// IceCutter, driven by fingers on the screen: the line follows the rays' hits (the raycast's
// reach, layers and triggers, the lift, the least distance read at every hit), finger-downs
// clear it, a lift turns a closed line of 3 points or more into a piece (the closing distance,
// too few points, no hit since the last cut), the phase ends before the cut is announced, and
// the handlers are registered once while the cutter is shown and never while it is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_manager/game_manager.h"
#include "ice_cutting/cutting_scene.h"
#include "ice_cutting/ice_cut_piece.h"
#include "physics/box_collider.h"
#include "player/player_fishing.h"
#include "support/vector_expect.h"
#include "ui/hud.h"
#include "ui/ice_cutting_tutorial_panel.h"

namespace {

void ExpectPoints(const std::vector<glm::vec3>& actual, const std::vector<glm::vec3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        ExpectNear(actual[i], expected[i]);
    }
}

float& MinimalDistance() {
    return GameManager::Instance().gameConfig->drawingMinimalWorldDistance;
}

class IceCutterTest : public CuttingSceneTest {
  protected:
    IceCutterTest() { StartCutting(); }

    bool CutterShown() const { return cutter->gameObject().ActiveSelf(); }
};

// ---- Set-up and the handlers ----

TEST_F(IceCutterTest, CreationPutsTheLineInWorldSpaceAndClearsIt) {
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_FALSE(cutter->HasDrawnSomething());
    EXPECT_EQ(cutter->LastCut, nullptr);
}

TEST_F(IceCutterTest, EachHandlerIsRegisteredOnceWhileShownAndNoneWhileHidden) {
    platform::TouchInput& touch = engine->GetInput().Touch();
    const auto counts = [&] {
        return std::vector<std::size_t>{touch.OnFingerDown.SubscriberCount(),
                                        touch.OnFingerUpdate.SubscriberCount(),
                                        touch.OnFingerUp.SubscriberCount()};
    };
    const std::vector<std::size_t> shown = counts();
    GameManager::Instance().ReturnToWalking();
    const std::vector<std::size_t> hidden = counts();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], hidden[i] + 1) << "event " << i;
    }
    // Shown again and again, and re-enabled while shown: still one each.
    for (int i = 0; i < 2; ++i) {
        StartCutting();
    }
    cutter->SetEnabled(false);
    cutter->SetEnabled(true);
    EXPECT_EQ(counts(), shown);
}

TEST_F(IceCutterTest, FingersDoNothingWhileHiddenAndShowingClearsTheLine) {
    Down(OnIce(2, 2));
    Move(OnIce(3, 2));
    GameManager::Instance().ReturnToWalking();
    Move(OnIce(4, 2));
    Up(OnIce(4, 2));
    Down(OnIce(5, 5));  // a finger-down would have cleared it
    ExpectPoints(LinePoints(), {OnLine(2, 2), OnLine(3, 2)});
    Up(OnIce(5, 5));

    StartCutting();
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_TRUE(engine->Errors().Empty());
}

// ---- Drawing ----

TEST_F(IceCutterTest, EveryHitAddsThePointRaisedAboveWhateverTheRayHit) {
    // A solid block on another layer, and a trigger volume that the rays pass through.
    platform::GameObject& block = Create("Block");
    block.SetLayer(9);
    block.transform().SetPosition({3, 0.5f, 2});
    block.AddComponent<platform::BoxCollider>().SetSize({1, 1, 1});  // top at 1
    platform::GameObject& fog = Create("Fog");
    fog.transform().SetPosition({5, 3, 2});
    auto& volume = fog.AddComponent<platform::BoxCollider>();
    volume.SetSize({1, 4, 1});
    volume.SetIsTrigger(true);

    Down(OnIce(2, 2));
    Move(OnIce(3, 2));
    Move(OnIce(5, 2));
    const std::vector<glm::vec3> points = LinePoints();
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0], OnLine(2, 2));
    ExpectNear(points[1], {3, 1 + IceCutter::kLineLift, 2}, 2e-3f);  // box surfaces are found
    ExpectNear(points[2], OnLine(5, 2));                             // by iteration
    EXPECT_TRUE(cutter->HasDrawnSomething());
}

TEST_F(IceCutterTest, RaysThatMissAddNothingAndDoNotCountAsDrawing) {
    const glm::vec3 offIce = OnIce(kIceHalfSize + 0.5f, 2);
    Down(offIce);
    Move(offIce + glm::vec3(0, 0, 1));
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_FALSE(cutter->HasDrawnSomething());
}

TEST_F(IceCutterTest, TheRayReachesAThousandUnits) {
    struct Case {
        float rayLength;  // from the camera's near plane down to the ice
        bool hits;
    };
    for (const Case c : {Case{999.5f, true}, Case{1000.5f, false}}) {
        SCOPED_TRACE(c.rayLength);
        const float nearPlane = camera->NearClipPlane();
        camera->transform().SetPosition({0, kIceHeight + nearPlane + c.rayLength, 0});
        Down(OnIce(2, 2));
        EXPECT_EQ(line->PositionCount(), c.hits ? 1 : 0);
        Up(OnIce(2, 2));
    }
}

TEST_F(IceCutterTest, UpdatesNearerThanTheLeastDistanceAddNothing) {
    // The distance runs from the last (lifted) point to the new hit, so the lift counts too:
    // with the default 0.02, a step of 0.015 along the ice is 0.018 away, one of 0.018 is 0.0206.
    Down(OnIce(2, 2));
    Move(OnIce(2.015f, 2));  // too near
    Move(OnIce(2, 2));       // the same place, every frame
    Step(3);
    Move(OnIce(2.018f, 2));
    ExpectPoints(LinePoints(), {OnLine(2, 2), OnLine(2.018f, 2)});
}

TEST_F(IceCutterTest, TheFirstHitAlwaysAddsAndTheLeastDistanceIsReadAtEveryHit) {
    MinimalDistance() = 100.0f;
    Down(OnIce(2, 2));
    Move(OnIce(4, 2));
    ExpectPoints(LinePoints(), {OnLine(2, 2)});

    MinimalDistance() = 1.5f;  // the finger rests at 2 from the last point
    Step();
    ExpectPoints(LinePoints(), {OnLine(2, 2), OnLine(4, 2)});
}

TEST_F(IceCutterTest, EveryFingerDownClearsAndEveryFingerAddsToTheOneLine) {
    Down(OnIce(2, 2), 0);
    Move(OnIce(3, 2), 0);
    // The second finger clears the line; then both are sampled, in the order they went down.
    Down(OnIce(2, 5), 1);
    ExpectPoints(LinePoints(), {OnLine(3, 2), OnLine(2, 5)});
    Move(OnIce(3, 5), 1);
    ExpectPoints(LinePoints(), {OnLine(3, 2), OnLine(2, 5), OnLine(3, 2), OnLine(3, 5)});
    EXPECT_TRUE(engine->Errors().Empty());
}

// ---- Lifting the finger ----

TEST_F(IceCutterTest, TheLoopIsClosedUpToOneUnitFromTheFirstPoint) {
    struct Case {
        float lastX;  // the first point is at x = 0, the last one on the same row
        bool cuts;
    };
    for (const Case c : {Case{1.0f, true}, Case{1.0001f, false}}) {
        SCOPED_TRACE(c.lastX);
        StartCutting();
        const std::size_t piecesBefore = Pieces().size();
        Draw({OnIce(0, 3), OnIce(0.5f, 4.5f), OnIce(c.lastX, 3)});
        EXPECT_EQ(Pieces().size(), piecesBefore + (c.cuts ? 1 : 0));
        EXPECT_EQ(CutterShown(), !c.cuts);
        EXPECT_EQ(cutter->HasDrawnSomething(), !c.cuts);
        // Cut or not, the line keeps its points on screen.
        EXPECT_EQ(line->PositionCount(), 3);
        EXPECT_TRUE(line->IsActiveAndEnabled());
    }
    EXPECT_TRUE(engine->Errors().Empty());
}

// Soaks of random play found such loops cutting a piece of no surface, whose collider logged an
// error (a mesh of no triangles) and whose hole the game went fishing in.
TEST_F(IceCutterTest, ALoopWithoutAreaCutsNothing) {
    const struct {
        const char* what;
        std::vector<glm::vec3> points;
    } cases[] = {
        {"back and forth along a line", {OnIce(2, 2), OnIce(3, 2), OnIce(4, 2), OnIce(2.5f, 2)}},
        {"up and down along z", {OnIce(2, 1), OnIce(2, 2), OnIce(2, 3), OnIce(2, 1.5f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCutting();
        Draw(c.points);
        EXPECT_TRUE(Pieces().empty());
        EXPECT_TRUE(CutterShown());
        EXPECT_EQ(line->PositionCount(), static_cast<int>(c.points.size()));
    }
    EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
}

TEST_F(IceCutterTest, ThreePointsAreEnoughAndFewerAreIgnored) {
    Draw({OnIce(2, 2), OnIce(2.5f, 2)});
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(CutterShown());
    EXPECT_TRUE(cutter->HasDrawnSomething());
    EXPECT_EQ(line->PositionCount(), 2);

    Draw({OnIce(2, 2), OnIce(2.5f, 2), OnIce(2.25f, 2.5f)});
    EXPECT_EQ(Pieces().size(), 1u);
    EXPECT_FALSE(CutterShown());
}

TEST_F(IceCutterTest, ALiftWithoutAHitSinceTheLastCutIsIgnored) {
    Draw({OnIce(2, 2), OnIce(3, 2), OnIce(2.5f, 2.8f)});
    ASSERT_EQ(Pieces().size(), 1u);
    const platform::Ref<platform::GameObject> firstCut = cutter->LastCut;
    // The closed line is still there, but nothing has been hit since the cut.
    ASSERT_EQ(line->PositionCount(), 3);
    cutter->OnFingerUp(platform::Finger{});
    EXPECT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(cutter->LastCut, firstCut);
}

TEST_F(IceCutterTest, TheCutEndsThePhaseBeforeItIsAnnounced) {
    struct Seen {
        bool cutterShown, hintShown, poleShown, hasDrawnSomething;
        platform::GameObject* lastCut;
    };
    std::vector<Seen> seen;
    const platform::Connection connection = IceCutter::OnIceCutComplete.Connect([&] {
        IceCutter& instance = IceCutter::Instance();
        seen.push_back(
            {instance.gameObject().ActiveSelf(),
             Hud::Instance().GetPanel<IceCuttingTutorialPanel>().gameObject().ActiveSelf(),
             PlayerFishing::Instance().fishingPole->gameObject().ActiveSelf(),
             instance.HasDrawnSomething(), instance.LastCut.Get()});
    });
    Draw({OnIce(2, 2), OnIce(3, 2), OnIce(2.5f, 2.8f)});

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].cutterShown);
    EXPECT_FALSE(seen[0].hintShown);
    EXPECT_TRUE(seen[0].poleShown);
    EXPECT_FALSE(seen[0].hasDrawnSomething);
    ASSERT_NE(seen[0].lastCut, nullptr);
    EXPECT_EQ(seen[0].lastCut->Name(), IceCutPiece::kCenterName);
    EXPECT_EQ(&seen[0].lastCut->transform().Parent()->gameObject(), Pieces().at(0));
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(IceCutterTest, ALaterCutKeepsTheEarlierPieceAndCanBeDrawnOverIt) {
    Draw({OnIce(4, 4), OnIce(6, 4), OnIce(6, 6), OnIce(4, 6), OnIce(4, 4.5f)});
    const platform::Ref<platform::GameObject> firstCut = cutter->LastCut;
    // The first piece's top face covers x 3.4 to 5.4 and z 3.5 to 5.5 at height 0.55.
    StartCutting();
    EXPECT_EQ(line->PositionCount(), 0);
    Draw({OnIce(2, 4.5f), OnIce(4.4f, 4.5f), OnIce(2.5f, 5.2f)});

    ExpectPoints(LinePoints(),
                 {OnLine(2, 4.5f), {4.4f, 0.55f + IceCutter::kLineLift, 4.5f}, OnLine(2.5f, 5.2f)});
    ASSERT_EQ(Pieces().size(), 2u);
    EXPECT_TRUE(firstCut);
    EXPECT_NE(cutter->LastCut, firstCut);
    EXPECT_EQ(&cutter->LastCut->transform().Parent()->gameObject(), Pieces()[1]);
    EXPECT_TRUE(engine->Errors().Empty());
}

}  // namespace
