// Collision shapes shared by colliders of equal shapes, and Bullet's memory in the engine's
// slabs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/slab_allocator.h"
#include "engine/engine.h"
#include "physics/box_collider.h"
#include "physics/bullet_memory.h"
#include "physics/physics_world.h"
#include "physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Component;
using platform::GameObject;
using platform::SphereCollider;

// Counts the contacts its object is in.
class Contacts : public Component {
  public:
    int count = 0;

  protected:
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { --count; }
};

class PhysicsShapesTest : public EngineTest {
  protected:
    SphereCollider& MakeSphere(glm::vec3 position, float radius, bool isTrigger,
                               glm::vec3 scale = glm::vec3(1.0f)) {
        GameObject& object = Create("sphere");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(isTrigger);
        return sphere;
    }
    BoxCollider& MakeBox(glm::vec3 position, glm::vec3 size) {
        GameObject& object = Create("box");
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    void StepPhysics(int steps = 1) { Step(steps, platform::GameClock::kFixedDeltaTime); }
    std::size_t SharedShapes() { return engine->Physics().Stats().sharedShapes; }
};

TEST_F(PhysicsShapesTest, CollidersOfOneWorldSizeShareOneShape) {
    for (int i = 0; i < 50; ++i) {
        MakeSphere({2.0f * i, 0, 0}, 1.0f, true);
    }
    StepPhysics();
    EXPECT_EQ(SharedShapes(), 1u) << "fifty volumes of one radius";

    // Half the radius at twice the scale is the same world sphere; a solid shares it too.
    MakeSphere({0, 5, 0}, 0.5f, true, glm::vec3(2.0f));
    MakeSphere({0, 10, 0}, 1.0f, false);
    StepPhysics();
    EXPECT_EQ(SharedShapes(), 1u);

    SphereCollider& other = MakeSphere({0, 15, 0}, 2.0f, true);
    const std::vector<BoxCollider*> boxes = {&MakeBox({0, 20, 0}, {1, 2, 3}),
                                             &MakeBox({5, 20, 0}, {1, 2, 3}),
                                             &MakeBox({10, 20, 0}, {3, 2, 1})};
    StepPhysics();
    EXPECT_EQ(SharedShapes(), 4u) << "two sphere radii and two box sizes";

    // The last holder of a size lets it go.
    other.SetRadius(1.0f);
    StepPhysics();
    EXPECT_EQ(SharedShapes(), 3u);
    for (BoxCollider* box : boxes) {
        scene().DestroyImmediate(box->gameObject());
    }
    EXPECT_EQ(SharedShapes(), 1u);
}

TEST_F(PhysicsShapesTest, ResizingOneOfTheSharersLeavesTheOthersTheirSize) {
    // Two volumes of one radius, each with a small solid 0.9 from its centre.
    std::vector<SphereCollider*> volumes;
    std::vector<Contacts*> sensed;
    for (const float x : {0.0f, 10.0f}) {
        volumes.push_back(&MakeSphere({x, 0, 0}, 1.0f, true));
        sensed.push_back(&volumes.back()->gameObject().AddComponent<Contacts>());
        MakeSphere({x + 0.9f, 0, 0}, 0.05f, false);
    }
    StepPhysics();
    ASSERT_EQ(sensed[0]->count, 1);
    ASSERT_EQ(sensed[1]->count, 1);

    volumes[0]->SetRadius(0.5f);
    volumes[1]->transform().SetPosition({10.01f, 0, 0});  // tested again, at its own radius
    StepPhysics();
    EXPECT_EQ(sensed[0]->count, 0) << "the shrunk volume no longer reaches its solid";
    EXPECT_EQ(sensed[1]->count, 1) << "the other keeps its radius";

    volumes[0]->SetRadius(1.0f);
    StepPhysics();
    EXPECT_EQ(sensed[0]->count, 1);
    EXPECT_EQ(SharedShapes(), 2u) << "radius 1 and the solids' 0.05";
}

TEST_F(PhysicsShapesTest, EachSphereKeepsItsOwnCentre) {
    SphereCollider& moved = MakeSphere({0, 0, 0}, 1.0f, true);
    SphereCollider& plain = MakeSphere({5, 0, 0}, 1.0f, true);
    moved.SetCenter({1, -2, 3});
    EXPECT_EQ(moved.Center(), glm::vec3(1, -2, 3));
    EXPECT_EQ(plain.Center(), glm::vec3(0.0f));
    moved.SetCenter({0, 0, 4});
    EXPECT_EQ(moved.Center(), glm::vec3(0, 0, 4)) << "a new centre replaces the old";

    // A sphere made where a destroyed one lay (the slabs hand its block on) starts at the origin.
    scene().DestroyImmediate(moved.gameObject());
    const SphereCollider& next = MakeSphere({0, 0, 0}, 1.0f, true);
    EXPECT_EQ(next.Center(), glm::vec3(0.0f));
    plain.SetCenter({2, 0, 0});
    plain.SetCenter({0, 0, 0});
    EXPECT_EQ(plain.Center(), glm::vec3(0.0f)) << "back at the origin";
}

// ---- Bullet's memory ----------------------------------------------------------------------

TEST(BulletMemoryTest, BlocksHaveTheirAlignmentAndTheirWholeSize) {
    struct Case {
        std::size_t size;
        int alignment;
        std::size_t expectedAlignment;
    };
    const Case cases[] = {
        {0, 16, 16}, {1, 16, 16},  {100, 16, 16}, {4096, 16, 16}, {10000, 16, 16}, {24, 0, 16},
        {24, 8, 16}, {24, 24, 16}, {64, 32, 32},  {64, 64, 64},   {100, 128, 128}, {5000, 256, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes at " + std::to_string(c.alignment));
        void* block = platform::AllocateBulletBlock(c.size, c.alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.expectedAlignment, 0u);
        std::memset(block, 0xA5, c.size);  // the sanitizer build checks the reach
        platform::FreeBulletBlock(block);
    }
    platform::FreeBulletBlock(nullptr);
}

#if !defined(__SANITIZE_ADDRESS__)  // sanitizer builds take the slabs' blocks from the heap

TEST(BulletMemoryTest, BlocksOfTheSlabsAlignmentComeFromTheSlabs) {
    struct Case {
        std::size_t size;
        int alignment;
        std::size_t slabBytes;  // the block and its 16-byte header, rounded to 16
    };
    const Case cases[] = {{1, 16, 32}, {100, 16, 128}, {112, 8, 128}, {64, 64, 0}, {8000, 16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes at " + std::to_string(c.alignment));
        const std::size_t before = platform::slab::CurrentUsage().inUse;
        void* block = platform::AllocateBulletBlock(c.size, c.alignment);
        EXPECT_EQ(platform::slab::CurrentUsage().inUse - before, c.slabBytes);
        platform::FreeBulletBlock(block);
        EXPECT_EQ(platform::slab::CurrentUsage().inUse, before);
    }
}

TEST_F(PhysicsShapesTest, BulletsObjectsOfTheCollidersLieInTheSlabs) {
    // Boxes of different sizes, each with a shape of its own; disabled, they are not in the world.
    constexpr int kCount = 64;
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < kCount; ++i) {
        boxes.push_back(&MakeBox({2.0f * i, 0, 0}, glm::vec3(1.0f + 0.01f * i)));
        boxes.back()->SetEnabled(false);
    }
    StepPhysics();
    const std::size_t before = platform::slab::CurrentUsage().inUse;
    for (BoxCollider* box : boxes) {
        box->SetEnabled(true);
    }
    StepPhysics();
    // Each collider adds its body (under 128 bytes) and Bullet's collision object, shape and
    // broadphase entry (several hundred bytes together).
    const std::size_t perCollider = (platform::slab::CurrentUsage().inUse - before) / kCount;
    EXPECT_GT(perCollider, 384u);
}

#endif

}  // namespace
