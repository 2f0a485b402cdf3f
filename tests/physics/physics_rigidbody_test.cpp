// Rigid bodies: gravity, kinematic bodies, velocity, and colliders carried along by a falling body.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::GameObject;
using platform::Rigidbody;

// The bodies have no colliders of their own, so what moves them is gravity and velocity alone.
class PhysicsRigidbodyTest : public EngineTest {
  protected:
    Rigidbody& MakeBody(const char* name, glm::vec3 position = {0, 10, 0}) {
        GameObject& object = Create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<Rigidbody>();
    }
    // Runs `steps` fixed physics steps, one per frame.
    void StepPhysics(int steps) { Step(steps, platform::GameClock::kFixedDeltaTime); }
};

TEST_F(PhysicsRigidbodyTest, GravityPullsOnlyBodiesThatAreNotKinematicAndUseIt) {
    Rigidbody& falling = MakeBody("falling");
    Rigidbody& kinematic = MakeBody("kinematic");
    kinematic.SetIsKinematic(true);
    Rigidbody& weightless = MakeBody("weightless");
    weightless.SetUseGravity(false);
    Rigidbody& disabled = MakeBody("disabled");
    disabled.SetEnabled(false);

    // Fifty steps of 0.02 seconds.
    StepPhysics(50);  // one second
    // Velocity first, then position, each step: the drop is g dt^2 n (n + 1) / 2.
    const float drop = 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // The drop is 9.81 * 0.0004 * 1275 = 5.003, not the 4.905 of continuous motion; updating
    // position before velocity would give a different sum again.
    ExpectNear(falling.transform().Position(), {0, 10 - drop, 0}, 1e-3f);
    ExpectNear(falling.Velocity(), {0, -9.81f, 0}, 1e-3f);
    for (Rigidbody* still : {&kinematic, &weightless, &disabled}) {
        ExpectNear(still->transform().Position(), {0, 10, 0});
    }
}

TEST_F(PhysicsRigidbodyTest, VelocityMovesABodyUntilItBecomesKinematic) {
    Rigidbody& body = MakeBody("drifting", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 2});
    // Ten steps last 0.2 seconds: x = 1 * 0.2 and z = 2 * 0.2. With gravity off, y stays 0.
    StepPhysics(10);
    ExpectNear(body.transform().Position(), {0.2f, 0, 0.4f}, 1e-4f);

    // Turning kinematic discards the velocity and turning back does not restore it, so the next
    // ten steps leave the body where it was.
    body.SetIsKinematic(true);
    ExpectNear(body.Velocity(), {0, 0, 0});
    body.SetIsKinematic(false);
    StepPhysics(10);
    ExpectNear(body.transform().Position(), {0.2f, 0, 0.4f}, 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, GravityFollowsTheWorldSetting) {
    engine->Physics().SetGravity({0, 0, -1});
    Rigidbody& body = MakeBody("body");
    // One step gives -1 * 0.02 = -0.02 along z, and nothing along y from the default gravity.
    StepPhysics(1);
    ExpectNear(body.Velocity(), {0, 0, -0.02f});
}

// Counts trigger entries.
class EnterCounter : public platform::Component {
  public:
    int enters = 0;

  protected:
    void OnTriggerEnter(platform::Collider&) override { ++enters; }
};

TEST_F(PhysicsRigidbodyTest, AFallingBodyCarriesItsCollidersIntoATrigger) {
    GameObject& water = Create("water");
    auto& volume = water.AddComponent<platform::SphereCollider>();
    volume.SetRadius(2.0f);
    volume.SetIsTrigger(true);
    auto& counter = water.AddComponent<EnterCounter>();

    Rigidbody& stone = MakeBody("stone", {0, 5, 0});
    // The stone itself has no collider; only this child can touch the water, so an entry proves
    // that it moved with its parent.
    GameObject& shell = Create("shell", &stone.transform());
    shell.AddComponent<platform::SphereCollider>().SetRadius(0.2f);
    // The shapes meet at a height of 2 + 0.2 = 2.2. Ten steps drop the stone only 0.22 from 5; it
    // passes 2.2 during the 38th step.
    StepPhysics(10);
    EXPECT_EQ(counter.enters, 0);
    StepPhysics(40);  // more than 4 units down by now
    // The shell spends the remaining steps inside the volume, and staying there must not count as
    // entering again.
    EXPECT_EQ(counter.enters, 1);
}

}  // namespace
