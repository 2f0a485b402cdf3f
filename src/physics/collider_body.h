// A collider's entry in the physics world, a private base of the collider: what the world needs
// of it besides its placement (physics_world_state.h), which lives apart in a dense list. Only the
// physics world reads or writes it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/transform.h"

class btCollisionShape;

namespace platform {

class Collider;
struct Space;

// A hold on a collision shape: a shape of the holder's own, or one that the world's shape library
// shares (its user pointer names the library's entry), which the last hold's release frees.
class ShapeHandle {
  public:
    ShapeHandle() = default;
    // Takes `shape` over, or a hold on it when it is a shared one.
    explicit ShapeHandle(btCollisionShape* shape) : _shape(shape) {}
    ShapeHandle(ShapeHandle&& other) noexcept : _shape(std::exchange(other._shape, nullptr)) {}
    ShapeHandle& operator=(ShapeHandle&& other) noexcept {
        if (this != &other) {
            reset();
            _shape = std::exchange(other._shape, nullptr);
        }
        return *this;
    }
    ~ShapeHandle() { reset(); }

    btCollisionShape* get() const { return _shape; }
    btCollisionShape* operator->() const { return _shape; }
    explicit operator bool() const { return _shape != nullptr; }
    // Lets the shape go (freeing it with the last hold) and holds nothing.
    void reset() noexcept;

  private:
    btCollisionShape* _shape = nullptr;
};

// The collider's body in the world: its shape (from the world's shape library); a solid's Bullet
// object is kept by the world (a trigger is never in Bullet's world: its shape tests go through
// the world's trigger proxy). It watches its transform between syncs, so that a collider whose
// object stands still is not looked at. A collider is its own body (a private base), so the body
// costs no pointers either way.
struct ColliderBody : TransformWatcher {
    // Wakes the placement for the next sync.
    void OnTransformChanged() override;
    // Leaves the world: watches nothing and lets the shape go.
    void Clear();

    Space* space = nullptr;
    ShapeHandle shape;  // empty: nothing to collide with
    // One word: the index in its space's lists of placements and wake flags, the flags of the
    // world, and the collider's own trigger setting, so that a sphere collider is 96 bytes.
    std::uint32_t slot : 28 = 0;
    bool inWorld : 1 = false;
    bool isTrigger : 1 = false;       // in the space of triggers (the setting when it joined)
    bool marked : 1 = false;          // scratch mark of pair updates, clear between them
    bool triggerSetting : 1 = false;  // Collider::IsTrigger()
};

// The collider a body is, and the body of a collider.
Collider& OwnerOf(ColliderBody& body);
ColliderBody& BodyOfCollider(Collider& collider);

}  // namespace platform
