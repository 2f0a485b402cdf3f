// Tweens: every kind from start to end with ease-out quadratic in between, rotations the
// shortest way, sequences, start order, completion callbacks, Kill, and tweens outliving routines,
// pauses and their targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Routine;
using platform::Transform;
using platform::TweenHandle;
using platform::TweenManager;

// Angles compared on the circle, so that 359.999 matches 0. [Units: degrees]
void ExpectAnglesNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-2f) {
    // Each axis is compared by itself. An actual 359.999 against an expected 0 wraps to a gap of
    // 359.999, and the shorter way round the circle, 360 - 359.999 = 0.001, is what has to stay
    // under the tolerance.
    for (int axis = 0; axis < 3; ++axis) {
        const float gap = platform::WrapDegrees(actual[axis] - expected[axis]);
        EXPECT_LT(std::min(gap, 360.0f - gap), tolerance)
            << "axis " << axis << ": " << actual[axis] << " instead of " << expected[axis];
    }
}

// Gives the tests short access to the engine's tween manager and one frame length for all of them.
// With frames of 0.125 s, eight make one second, so the frame counts in the tests translate
// directly into shares of a tween's duration.
class TweenTest : public EngineTest {
  protected:
    // A frame length exact in binary, so that frames add up to durations exactly. [Units: s]
    static constexpr float kStep = 0.125f;

    TweenManager& tweens() { return engine->Tweens(); }
    void StepFrames(int frames) { Step(frames, kStep); }
    // The position is set after parenting and through the world setter, so the object ends up at
    // that world place whatever its parent's turn and offset are.
    Transform& CreateAt(const char* name, glm::vec3 position, Transform* parent = nullptr) {
        Transform& transform = Create(name, parent).transform();
        transform.SetPosition(position);
        return transform;
    }
};

// ---- Every kind: start value read at creation, ease-out quad, exact end ----

struct KindCase {
    const char* name;
    // Places the object (under a turned, shifted parent) before the tween starts.
    std::function<void(Transform&)> place;
    // The last argument is the duration. The function only starts the tween and hands back its
    // handle; the test does the stepping.
    std::function<TweenHandle(TweenManager&, Transform&, float)> start;
    // Reads the same property that the tween drives, in the same space, world or local, so that a
    // mix-up of the two shows up in the compared numbers.
    std::function<glm::vec3(const Transform&)> read;
    // Angles need the comparison on the circle: a pitch expected as -45 may just as well be read
    // back as 315.
    bool readsAngles;
    glm::vec3 atMidpoint;  // 0.75 of the way: ease-out quad at half the duration
    glm::vec3 atEnd;
};

// The scalar part comes first, so this is the identity rotation, with no turn from facing +z.
const glm::quat kFacingZ{1.0f, 0.0f, 0.0f, 0.0f};

// Each midpoint follows from start + 0.75 * (end - start), because ease-out quad at half time
// gives 1 - (1 - 0.5)^2 = 0.75. A new row has to keep that relation and be written for a duration
// of one second.
const KindCase kKindCases[] = {
    {"world position",
     [](Transform& t) {
         // Starting at world (10, 0, 0), y covers 0.75 * 4 = 3 and z covers 0.75 * 8 = 6. Below
         // the parent at (10, 1, 0) the local start is (0, -1, 0), so a tween that mixed the
         // spaces would miss these values.
         t.SetPosition({10, 0, 0});
     },
     [](TweenManager& m, Transform& t, float d) {
         return m.MoveTo(t, {10, 4, 8}, d);
     },
     [](const Transform& t) { return t.Position(); },
     false,
     {10, 3, 6},
     {10, 4, 8}},
    {"local position",
     [](Transform& t) {
         // Local zero is the parent's own place, world (10, 1, 0). Only the local reading goes
         // through (0, 3, 6).
         t.SetLocalPosition({0, 0, 0});
     },
     [](TweenManager& m, Transform& t, float d) {
         return m.MoveLocalTo(t, {0, 4, 8}, d);
     },
     [](const Transform& t) { return t.LocalPosition(); },
     false,
     {0, 3, 6},
     {0, 4, 8}},
    {"world height",
     [](Transform& t) {
         // Only the height changes: 2 + 0.75 * 4 = 5, while x and z keep their 1 and 3.
         t.SetPosition({1, 2, 3});
     },
     [](TweenManager& m, Transform& t, float d) { return m.MoveHeightTo(t, 6, d); },
     [](const Transform& t) { return t.Position(); },
     false,
     {1, 5, 3},
     {1, 6, 3}},
    {"scale",
     [](Transform& t) {
         // Shrinking to zero leaves a quarter of the start scale at the midpoint, and the unequal
         // y of 2 shows that each axis runs from its own start.
         t.SetLocalScale({1, 2, 1});
     },
     [](TweenManager& m, Transform& t, float d) {
         return m.ScaleTo(t, {0, 0, 0}, d);
     },
     [](const Transform& t) { return t.LocalScale(); },
     false,
     {0.25f, 0.5f, 0.25f},
     {0, 0, 0}},
    {"world rotation",
     [](Transform& t) {
         // The world heading goes from 100 to 180 and passes 100 + 0.75 * 80 = 160. The parent's
         // turn of 90 degrees makes the matching local heading run from 10 to 90 instead.
         t.SetEulerAngles({0, 100, 0});
     },
     [](TweenManager& m, Transform& t, float d) {
         return m.RotateTo(t, {0, 180, 0}, d);
     },
     [](const Transform& t) { return t.EulerAngles(); },
     true,
     {0, 160, 0},
     {0, 180, 0}},
    {"local rotation",
     [](Transform& t) {
         // A quarter of the 40 degrees is left at the midpoint, counted relative to the parent and
         // not to the world.
         t.SetLocalEulerAngles({0, 40, 0});
     },
     [](TweenManager& m, Transform& t, float d) {
         return m.RotateLocalTo(t, {0, 0, 0}, d);
     },
     [](const Transform& t) { return t.LocalEulerAngles(); },
     true,
     {0, 10, 0},
     {0, 0, 0}},
    // From (10, 0, 0) facing +z, a point at +x is a quarter turn right.
    {"look at a level point",
     [](Transform& t) {
         // The rotation is set in world space to undo the parent's quarter turn; otherwise the
         // object would start out facing +x already. The midpoint is then 0.75 * 90 = 67.5.
         t.SetPositionAndRotation({10, 0, 0}, kFacingZ);
     },
     [](TweenManager& m, Transform& t, float d) {
         return m.LookAt(t, {20, 0, 0}, d);
     },
     [](const Transform& t) { return t.EulerAngles(); },
     true,
     {0, 67.5f, 0},
     {0, 90, 0}},
    // A point up and ahead: the tween pitches the object up by 45 degrees (no axis locked).
    {"look at a raised point",
     [](Transform& t) {
         // The point lies 5 up and 5 ahead, which gives 45 degrees of pitch. Looking up counts as
         // negative, so the midpoint is 0.75 * -45 = -33.75.
         t.SetPositionAndRotation({10, 0, 0}, kFacingZ);
     },
     [](TweenManager& m, Transform& t, float d) {
         return m.LookAt(t, {10, 5, 5}, d);
     },
     [](const Transform& t) { return t.EulerAngles(); },
     true,
     {-33.75f, 0, 0},
     {-45, 0, 0}},
};

// Runs each row for one second in two halves of four frames, checking the eased value and the live
// handle at the midpoint, then the end value and the ended handle.
TEST_F(TweenTest, EveryKindEasesOutAndEndsOnItsEndValue) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        // The parent's turn and offset tell world values from local ones.
        Transform& parent = CreateAt("parent", {10, 1, 0});
        parent.SetEulerAngles({0, 90, 0});
        Transform& object = Create("object", &parent).transform();
        // Placing comes before starting, since a tween takes its start value when it is created.
        c.place(object);
        const TweenHandle tween = c.start(tweens(), object, 1.0f);

        StepFrames(4);
        if (c.readsAngles) {
            ExpectAnglesNear(c.read(object), c.atMidpoint);
        } else {
            ExpectNear(c.read(object), c.atMidpoint);
        }
        EXPECT_TRUE(tweens().IsActive(tween));

        StepFrames(4);
        if (c.readsAngles) {
            ExpectAnglesNear(c.read(object), c.atEnd);
        } else {
            ExpectNear(c.read(object), c.atEnd);
        }
        EXPECT_FALSE(tweens().IsActive(tween));
        // The object goes with its parent, so the next row begins with a new pair and nothing left
        // over from this one.
        scene().DestroyImmediate(parent.gameObject());
    }
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(TweenTest, LastUpdateLandsExactlyOnTheEndEvenPastTheDuration) {
    // Most of these numbers have no exact binary form, so adding the scaled difference to the
    // start could miss the end by a rounding step. The exact comparison below therefore asks for
    // the end value itself to be written.
    Transform& object = CreateAt("object", {0.1f, 0.2f, 0.3f});
    const glm::vec3 end{1.0f / 3.0f, 7.7f, -0.9f};
    const TweenHandle tween = tweens().MoveTo(object, end, 0.3f);
    StepFrames(2);  // 0.25 s
    EXPECT_TRUE(tweens().IsActive(tween));
    EXPECT_NE(object.Position(), end);
    StepFrames(1);  // 0.375 s: past the end
    EXPECT_EQ(object.Position(), end);
    EXPECT_FALSE(tweens().IsActive(tween));
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenIsCreated) {
    Transform& object = CreateAt("object", {0, 0, 0});
    tweens().MoveTo(object, {8, 0, 0}, 1.0f);
    // At the midpoint a start of 0 gives 0.75 * 8 = 6, whereas a start read after the move would
    // give 4 + 0.75 * 4 = 7.
    object.SetPosition({4, 0, 0});  // moved after creation: the tween still starts from 0
    StepFrames(4);
    ExpectNear(object.Position(), {6, 0, 0});
}

TEST_F(TweenTest, LookAtFixesItsTargetRotationAtTheStart) {
    Transform& object = CreateAt("object", {0, 0, 0});
    tweens().LookAt(object, {10, 0, 0}, 0.5f);
    // Seen from x = 20, the point at x = 10 lies towards -x, so a direction worked out again on
    // later updates would end at a heading of 270 instead of 90.
    object.SetPosition({20, 0, 0});  // the point is now behind: the tween still turns to +x
    StepFrames(4);
    ExpectAnglesNear(object.EulerAngles(), {0, 90, 0});
}

// A point at the object's own place gives no direction to face: the rotation stays, through the
// tween and at its end.
TEST_F(TweenTest, LookAtItsOwnPositionKeepsTheRotation) {
    Transform& object = CreateAt("object", {3, 1, 2});
    object.SetEulerAngles({0, 40, 0});
    tweens().LookAt(object, {3, 1, 2}, 0.5f);
    StepFrames(2);
    ExpectAnglesNear(object.EulerAngles(), {0, 40, 0});
    StepFrames(2);
    ExpectAnglesNear(object.EulerAngles(), {0, 40, 0});
    // Having nothing to turn towards doesn't keep the tween alive: after its four frames, 0.5 s,
    // it has ended like the others.
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

// ---- Rotations to Euler angles take each angle the shortest way ----

TEST_F(TweenTest, EulerRotationTurnsEachAngleTheShortestWay) {
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
        glm::vec3 atMidpoint;  // 0.75 of the smallest turn
        glm::vec3 atEnd;
    };
    // The wrapped difference is scaled by 0.75 and added to the start: 0 to 270 is a turn of -90,
    // so the midpoint is -67.5, read as 292.5. In the last row the heading goes from 100 to 300 by
    // -160, giving 100 - 120 = -20, read as 340.
    const Case cases[] = {
        {{0, 350, 0}, {0, 10, 0}, {0, 5, 0}, {0, 10, 0}},       // +20 across north
        {{0, 10, 0}, {0, 350, 0}, {0, 355, 0}, {0, 350, 0}},    // −20 across north
        {{0, 0, 0}, {0, 270, 0}, {0, 292.5f, 0}, {0, 270, 0}},  // −90, not +270
        {{0, 30, 0}, {0, 100, 0}, {0, 82.5f, 0}, {0, 100, 0}},  // no wrap
        {{0, 350, 0}, {0, 370, 0}, {0, 5, 0}, {0, 10, 0}},      // target beyond 360
        {{0, 0, 0}, {0, -90, 0}, {0, 292.5f, 0}, {0, 270, 0}},  // negative target
        // A heading turn from a tilted pose: pitch and roll come back to 0, roll through 0.
        {{10, 100, 350}, {0, 300, 0}, {2.5f, 340, 357.5f}, {0, 300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.from.y << " to " << c.to.y);
        Transform& object = Create("fish").transform();
        object.SetEulerAngles(c.from);
        tweens().RotateTo(object, c.to, 1.0f);
        StepFrames(4);
        ExpectAnglesNear(object.EulerAngles(), c.atMidpoint);
        StepFrames(4);
        ExpectAnglesNear(object.EulerAngles(), c.atEnd);
        scene().DestroyImmediate(object.gameObject());
    }
}

// ---- Height only ----

TEST_F(TweenTest, HeightTweenLeavesXAndZToOtherMovers) {
    Transform& object = CreateAt("fish", {1, 2, 3});
    tweens().MoveHeightTo(object, 6, 1.0f);
    StepFrames(1);
    // The height is passed back as it was read, so this move disturbs only x and z. A tween that
    // had stored the whole position at its start would pull them back to 1 and 3.
    object.SetPosition({5, object.Position().y, -4});  // the fish swims on meanwhile
    StepFrames(7);
    // Exact equality covers all three axes: the tween writes its end height of 6 and leaves the
    // other mover's 5 and -4 alone.
    EXPECT_EQ(object.Position(), glm::vec3(5, 6, -4));
}

// ---- Sequences ----

TEST_F(TweenTest, SequenceMembersRunTogetherAndItEndsWithTheLongest) {
    Transform& fish = CreateAt("fish", {0, 0, 0});
    // The two members last two and four frames, so there is a stretch in which the sequence must
    // still be active with one member already ended.
    const TweenHandle turn = tweens().RotateTo(fish, {0, 90, 0}, 0.25f);
    const TweenHandle move = tweens().MoveTo(fish, {0, 0, 8}, 0.5f);
    const TweenHandle sequence = tweens().Sequence({turn, move});
    int completions = 0;
    // The callback belongs to the sequence and not to a member, so the counter has to stay at 0
    // when the turn ends and reach 1 only with the move.
    tweens().OnComplete(sequence, fish.gameObject(), [&] { ++completions; });

    StepFrames(1);  // both moved in the first frame
    // Both values are well past these loose limits after one frame: the turn is halfway through
    // its time at 67.5 degrees, and the move is a quarter through at 0.4375 * 8 = 3.5.
    EXPECT_GT(fish.EulerAngles().y, 1.0f);
    EXPECT_GT(fish.Position().z, 1.0f);
    StepFrames(1);  // the turn is done, the move is not
    EXPECT_FALSE(tweens().IsActive(turn));
    EXPECT_TRUE(tweens().IsActive(sequence));
    EXPECT_EQ(completions, 0);
    StepFrames(2);  // the move ends, and the sequence with it
    EXPECT_FALSE(tweens().IsActive(move));
    EXPECT_FALSE(tweens().IsActive(sequence));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fish.Position(), glm::vec3(0, 0, 8));
}

TEST_F(TweenTest, KillingASequenceKillsItsMembers) {
    Transform& fish = CreateAt("fish", {0, 0, 0});
    const TweenHandle move = tweens().MoveTo(fish, {0, 0, 8}, 1.0f);
    // A sequence can itself be a member. Killing the outer one therefore has to reach two levels
    // down, to the scale tween inside the inner sequence.
    const TweenHandle inner = tweens().Sequence({tweens().ScaleTo(fish, {2, 2, 2}, 1.0f)});
    const TweenHandle outer = tweens().Sequence({move, inner});
    StepFrames(2);
    const glm::vec3 position = fish.Position();
    const glm::vec3 scale = fish.LocalScale();
    tweens().Kill(outer);
    // Four records were active before the kill, the two tweens and the two sequences, since
    // sequences count as well.
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    // Eight frames are the full duration of both tweens, so a survivor would have reached its end
    // value by now.
    StepFrames(8);
    EXPECT_EQ(fish.Position(), position);
    EXPECT_EQ(fish.LocalScale(), scale);
}

TEST_F(TweenTest, SequenceRefusesEndedTweensAndMembersOfAnotherSequence) {
    Transform& fish = Create("fish").transform();
    // Two refusals are told apart here: a handle that refers to no running tween, whether killed
    // or empty, gives EmptyReferenceError, while a running tween that already has a sequence gives
    // EngineError.
    const TweenHandle killed = tweens().MoveTo(fish, {1, 0, 0}, 1.0f);
    tweens().Kill(killed);
    EXPECT_THROW(tweens().Sequence({killed}), platform::EmptyReferenceError);
    EXPECT_THROW(tweens().Sequence({TweenHandle{}}), platform::EmptyReferenceError);

    const TweenHandle member = tweens().MoveTo(fish, {1, 0, 0}, 1.0f);
    tweens().Sequence({member});
    const TweenHandle other = tweens().ScaleTo(fish, {2, 2, 2}, 1.0f);
    // The acceptable tween comes first in the list, so the refusal happens at the second entry and
    // must still leave no new sequence behind.
    EXPECT_THROW(tweens().Sequence({other, member}), platform::EngineError);
    // The three are the member, the sequence that holds it, and the tween that stayed outside.
    EXPECT_EQ(tweens().ActiveCount(), 3u);  // the refused sequence was not made
}

TEST_F(TweenTest, SequenceEndsWhenItsMembersTargetIsDestroyed) {
    Transform& fish = CreateAt("fish", {0, 0, 0});
    const TweenHandle sequence = tweens().Sequence({tweens().MoveTo(fish, {0, 0, 8}, 1.0f)});
    StepFrames(1);
    scene().Destroy(fish.gameObject());
    // Only three of the tween's eight frames have passed by the end of this step, so the sequence
    // can't have ended by running out of time. It has to end because its only member lost its
    // target.
    StepFrames(2);
    EXPECT_FALSE(tweens().IsActive(sequence));
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(TweenTest, AKilledMemberLeavesItsSequenceAndReusedSlotsJoinNewOnes) {
    Transform& fish = CreateAt("fish", {0, 0, 0});
    const TweenHandle move = tweens().MoveTo(fish, {0, 0, 8}, 0.25f);
    const TweenHandle scale = tweens().ScaleTo(fish, {2, 2, 2}, 1.0f);
    const TweenHandle sequence = tweens().Sequence({move, scale});
    // With the one-second scale still a member, the sequence would run for eight frames. Killing
    // it leaves the move, which ends after two, as the only thing to wait for.
    tweens().Kill(scale);
    StepFrames(2);  // the move ends, and the sequence with it
    EXPECT_FALSE(tweens().IsActive(move));
    EXPECT_FALSE(tweens().IsActive(sequence));

    // New tweens in the freed slots start out of any sequence.
    const TweenHandle back = tweens().MoveTo(fish, {0, 0, 0}, 0.25f);
    const TweenHandle again = tweens().Sequence({back});
    EXPECT_TRUE(tweens().IsActive(again));
    // This refusal shows that the reused record took on its new membership, just as the successful
    // sequence above showed that it kept none of the old one.
    EXPECT_THROW(tweens().Sequence({back}), platform::EngineError);
    StepFrames(2);
    EXPECT_FALSE(tweens().IsActive(again));
    EXPECT_EQ(fish.Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

// ---- Several tweens on one property ----

TEST_F(TweenTest, TheTweenStartedLastWinsEvenInAReusedSlot) {
    // Both tweens write the whole position each frame, so the one applied last decides it. After
    // two frames the second gives y = 0.4375 * 8 = 3.5 and x = 0, with no trace of the first one's
    // x.
    Transform& hook = CreateAt("hook", {0, 0, 0});
    const TweenHandle first = tweens().MoveTo(hook, {8, 0, 0}, 1.0f);
    tweens().MoveTo(hook, {0, 8, 0}, 1.0f);
    StepFrames(2);
    ExpectNear(hook.Position(), {0, 3.5f, 0});
    tweens().Kill(first);
    StepFrames(1);  // frees the first tween's slot; y is 4.875
    const TweenHandle third = tweens().MoveTo(hook, {0, 0, 0}, 1.0f);
    ASSERT_EQ(third.index, first.index);  // reuses that slot, but started last
    // The third tween runs from 4.875 towards 0 and is at about 2.74 after two frames, while the
    // second has climbed to 6.875. The limit of 4 below separates the two, so applying tweens by
    // slot instead of by start order would fail.
    StepFrames(2);
    EXPECT_LT(hook.Position().y, 4.0f);  // the newest tween pulls it back down
    StepFrames(8);
    EXPECT_EQ(hook.Position(), glm::vec3(0, 0, 0));
}

// ---- Tweens outlive routines, pauses and their targets ----

class Thrower : public Component {
  public:
    // Kept on the component so that the test can still ask about the tween after the routine that
    // started it is stopped.
    TweenHandle tween;

    Routine Throw() {
        tween = engine().Tweens().MoveTo(transform(), {0, -0.25f, 4}, 0.5f);
        co_await platform::NextFrame();
        // The long wait keeps the routine suspended, and so still there to be stopped, when the
        // test calls StopAllRoutines.
        co_await platform::Seconds(10.0f);
    }
};

TEST_F(TweenTest, StoppingRoutinesOrDeactivatingDoesNotStopATween) {
    GameObject& hook = Create("hook");
    Thrower& thrower = hook.AddComponent<Thrower>();
    thrower.StartRoutine(thrower.Throw());
    StepFrames(1);
    thrower.StopAllRoutines();
    hook.SetActive(false);
    // Together with the frame before the stop this makes five, one more than the four that the 0.5
    // s tween needs.
    StepFrames(4);
    EXPECT_EQ(hook.transform().Position(), glm::vec3(0, -0.25f, 4));
    EXPECT_FALSE(tweens().IsActive(thrower.tween));
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    Transform& object = CreateAt("object", {0, 0, 0});
    const TweenHandle tween = tweens().MoveTo(object, {8, 0, 0}, 1.0f);
    StepFrames(4);
    engine->Clock().SetTimeScale(0.0f);
    // Twenty frames would be more than enough to finish the tween at normal speed. At time scale 0
    // it stays at its midpoint, 0.75 * 8 = 6, and afterwards needs exactly the four frames that
    // were left.
    StepFrames(20);
    ExpectNear(object.Position(), {6, 0, 0});
    EXPECT_TRUE(tweens().IsActive(tween));
    engine->Clock().SetTimeScale(1.0f);
    StepFrames(4);
    EXPECT_EQ(object.Position(), glm::vec3(8, 0, 0));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    Transform& fish = CreateAt("fish", {0, 0, 0});
    // The listener is a separate object that stays alive, so a callback that doesn't run can't be
    // put down to a lost listener; the destroyed target is what holds it back.
    GameObject& listener = Create("listener");
    const TweenHandle tween = tweens().ScaleTo(fish, {0, 0, 0}, 1.0f);
    bool completed = false;
    tweens().OnComplete(tween, listener, [&] { completed = true; });
    StepFrames(2);
    scene().Destroy(fish.gameObject());  // gone at the end of the next frame
    StepFrames(10);
    EXPECT_FALSE(tweens().IsActive(tween));
    EXPECT_FALSE(completed);
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(TweenTest, SceneReloadEndsTweensOfTheOldScene) {
    engine->RegisterScene(0, [](platform::Scene&) {});
    Transform& fish = CreateAt("fish", {0, 0, 0});
    const TweenHandle tween = tweens().MoveTo(fish, {8, 0, 0}, 1.0f);
    // The fish reference must not be used after this call, as its object belonged to the old
    // scene. Only the handle is asked about from here on.
    engine->LoadSceneImmediately(0);
    StepFrames(1);
    EXPECT_FALSE(tweens().IsActive(tween));
    EXPECT_TRUE(engine->Errors().Empty());
}

// ---- Zero duration, Kill, handles ----

TEST_F(TweenTest, ZeroNegativeOrInvalidDurationJumpsToTheEndAtTheNextUpdate) {
    // NAN needs its own case because every ordered comparison with it is false, so a plain check
    // for elapsed time reaching the duration would never end that tween.
    for (const float duration : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(duration);
        Transform& object = CreateAt("object", {0, 0, 0});
        int completions = 0;
        const TweenHandle tween = tweens().MoveTo(object, {3, 4, 5}, duration);
        tweens().OnComplete(tween, object.gameObject(), [&] { ++completions; });
        // Even without a usable duration nothing moves at creation. The jump, the end and the
        // single callback all belong to the next update.
        EXPECT_EQ(object.Position(), glm::vec3(0, 0, 0));
        StepFrames(1);
        EXPECT_EQ(object.Position(), glm::vec3(3, 4, 5));
        EXPECT_FALSE(tweens().IsActive(tween));
        EXPECT_EQ(completions, 1);
        scene().DestroyImmediate(object.gameObject());
    }
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCallback) {
    Transform& object = CreateAt("object", {0, 0, 0});
    const TweenHandle tween = tweens().MoveTo(object, {8, 0, 0}, 1.0f);
    bool completed = false;
    tweens().OnComplete(tween, object.gameObject(), [&] { completed = true; });
    StepFrames(4);
    tweens().Kill(tween);
    EXPECT_FALSE(tweens().IsActive(tween));
    tweens().Kill(tween);  // a second kill does nothing
    StepFrames(8);
    ExpectNear(object.Position(), {6, 0, 0});
    EXPECT_FALSE(completed);
    // An ended handle is treated differently by the two calls: Kill ignores it, but registering a
    // callback that could never run throws.
    EXPECT_THROW(tweens().OnComplete(tween, object.gameObject(), [] {}),
                 platform::EmptyReferenceError);
}

TEST_F(TweenTest, AStaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Transform& object = CreateAt("object", {0, 0, 0});
    const TweenHandle old = tweens().MoveTo(object, {1, 0, 0}, 0.0f);
    StepFrames(1);  // ends and frees the slot
    const TweenHandle reuser = tweens().MoveTo(object, {8, 0, 0}, 1.0f);
    // The same index is the precondition of this test. Without a reused slot the checks below
    // would pass without showing that the old handle is told apart from the new tween.
    ASSERT_EQ(reuser.index, old.index);
    EXPECT_FALSE(tweens().IsActive(old));
    tweens().Kill(old);
    EXPECT_TRUE(tweens().IsActive(reuser));
    EXPECT_FALSE(tweens().IsActive(TweenHandle{}));
}

// ---- Completion callbacks ----

TEST_F(TweenTest, CompletionCallbackRunsOnceAtTheEndingUpdate) {
    Transform& object = CreateAt("object", {0, 0, 0});
    int completions = 0;
    glm::vec3 seen{0.0f};
    const TweenHandle tween = tweens().MoveTo(object, {8, 0, 0}, 0.5f);
    tweens().OnComplete(tween, object.gameObject(), [&] {
        ++completions;
        // Copies the position while the callback runs, so the check below sees what the callback
        // saw and not what later frames left.
        seen = object.Position();
    });
    StepFrames(3);
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen, glm::vec3(8, 0, 0));  // the end value is already set
    StepFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    Transform& a = CreateAt("a", {0, 0, 0});
    Transform& b = CreateAt("b", {0, 0, 0});
    const TweenHandle first = tweens().MoveTo(a, {1, 0, 0}, 0.25f);
    tweens().OnComplete(first, a.gameObject(), [] { throw std::runtime_error("splash"); });
    bool secondCompleted = false;
    const TweenHandle second = tweens().MoveTo(b, {2, 0, 0}, 0.25f);
    tweens().OnComplete(second, b.gameObject(), [&] { secondCompleted = true; });
    // Started last on b, so it decides b's position even while the second tween runs and ends, and
    // b finishes at (0, 0, 8) instead of (2, 0, 0).
    const TweenHandle longer = tweens().MoveTo(b, {0, 0, 8}, 1.0f);
    StepFrames(2);
    EXPECT_TRUE(engine->Errors().Contains("splash"));
    // Exactly one entry: the exception is logged once, and it doesn't stop the second tween, which
    // ends in the same update, from calling back.
    EXPECT_EQ(engine->Errors().Entries().size(), 1u);
    EXPECT_TRUE(secondCompleted);
    StepFrames(6);
    EXPECT_FALSE(tweens().IsActive(longer));
    EXPECT_EQ(b.Position(), glm::vec3(0, 0, 8));
}

TEST_F(TweenTest, CallbackOfADestroyedListenerIsDropped) {
    Transform& object = CreateAt("object", {0, 0, 0});
    GameObject& listener = Create("listener");
    bool completed = false;
    const TweenHandle tween = tweens().MoveTo(object, {8, 0, 0}, 0.5f);
    tweens().OnComplete(tween, listener, [&] { completed = true; });
    // Only the callback depends on the listener. The tween has another target, so it runs on and
    // must still reach its end.
    scene().DestroyImmediate(listener);
    StepFrames(4);
    EXPECT_FALSE(tweens().IsActive(tween));
    EXPECT_FALSE(completed);
    EXPECT_EQ(object.Position(), glm::vec3(8, 0, 0));
}

TEST_F(TweenTest, CallbacksStayWithTheirTweensAcrossReplacementsKillsAndReusedSlots) {
    Transform& object = CreateAt("object", {0, 0, 0});
    std::vector<std::string> calls;
    // The inner lambda copies the name pointer, because the parameter is gone by the time a
    // callback runs; the list is captured by reference so that each call lands in the same vector.
    auto record = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    const TweenHandle slow = tweens().MoveTo(object, {1, 0, 0}, 0.5f);
    tweens().OnComplete(slow, object.gameObject(), record("slow"));
    const TweenHandle replaced = tweens().MoveLocalTo(object, {2, 0, 0}, 0.25f);
    tweens().OnComplete(replaced, object.gameObject(), record("replaced, first"));
    tweens().OnComplete(replaced, object.gameObject(), record("replaced, second"));
    const TweenHandle killed = tweens().ScaleTo(object, {2, 2, 2}, 0.125f);
    tweens().OnComplete(killed, object.gameObject(), record("killed"));
    tweens().Kill(killed);
    StepFrames(1);  // the killed tween's slot is free again
    // This tween gets no callback of its own. If the slot had kept the killed tween's callback,
    // "killed" would turn up in the list when this one ends.
    const TweenHandle reusing = tweens().MoveHeightTo(object, 3, 0.125f);
    EXPECT_EQ(reusing.index, killed.index);
    StepFrames(4);
    // The order follows the ending times, 0.25 s before 0.5 s, and a second OnComplete on one
    // tween replaces the first instead of adding to it.
    EXPECT_EQ(calls, (std::vector<std::string>{"replaced, second", "slow"}));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ThousandsOfTweensAtOnceEachEndOnTheirOwnValue) {
    // Enough records to fill several of the pool's blocks; every tenth has a callback.
    constexpr int kObjects = 1500;
    std::vector<Transform*> objects;
    // Sized in full before any callback is registered, with one counter per object, so a callback
    // that reached the wrong tween or ran twice shows up at its index.
    std::vector<int> completedBy(kObjects, 0);
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(&CreateAt("object", {0, 0, 0}));
        const float x = static_cast<float>(i);
        // Durations go round from one to four frames, so 375 tweens end in each of the four steps
        // and records are freed while others are still running.
        const TweenHandle tween =
            tweens().MoveTo(*objects.back(), {x, 0, 0}, kStep * static_cast<float>(1 + i % 4));
        if (i % 10 == 0) {
            tweens().OnComplete(tween, objects.back()->gameObject(),
                                [&completedBy, i] { ++completedBy[i]; });
        }
    }
    StepFrames(4);
    for (int i = 0; i < kObjects; ++i) {
        EXPECT_EQ(objects[i]->Position().x, static_cast<float>(i)) << "object " << i;
        EXPECT_EQ(completedBy[i], i % 10 == 0 ? 1 : 0) << "object " << i;
    }
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackMayStartTweensThatMoveFromTheNextUpdate) {
    Transform& object = CreateAt("object", {0, 0, 0});
    const TweenHandle tween = tweens().MoveTo(object, {8, 0, 0}, 0.125f);
    tweens().OnComplete(tween, object.gameObject(), [&] {
        // Enough tweens to make the pool grow while the update runs.
        for (int i = 0; i < 100; ++i) {
            tweens().MoveHeightTo(object, 4, 0.5f);
        }
    });
    StepFrames(1);
    EXPECT_EQ(object.Position(), glm::vec3(8, 0, 0));  // the chained tweens wait a frame
    // The ended tween is no longer counted, so exactly the hundred chained ones remain.
    EXPECT_EQ(tweens().ActiveCount(), 100u);
    StepFrames(4);
    // The height tweens leave x at the 8 that the first tween set, and their four frames count
    // from the update after the callback.
    EXPECT_EQ(object.Position(), glm::vec3(8, 4, 0));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

}  // namespace
