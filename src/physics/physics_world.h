// The physics world: the colliders and rigid bodies of the loaded scene in a collision world,
// stepped at the fixed physics step. Each step moves rigid bodies, brings colliders to their
// objects' placement and delivers trigger contacts; between steps it answers raycasts and overlap
// queries. One per engine (Engine::Physics(), a service of its core); it outlives scene loads.
// Rules at the end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/frame_service.h"
#include "geometry/ray.h"
#include "physics/raycast.h"

namespace platform {

class Collider;
class EngineCore;
class Rigidbody;

// Counts that show what the world tracks, for tests and benchmarks.
struct PhysicsStats {
    std::size_t colliders = 0;          // colliders in the world
    std::size_t nearbyPairs = 0;        // trigger-solid pairs whose broadphase boxes overlap
    std::size_t contacts = 0;           // pairs that are touching now
    std::size_t pairTestsLastStep = 0;  // exact shape tests made by the last step
    std::size_t sharedShapes = 0;       // shapes that colliders of equal shapes share
};

class PhysicsWorld final : public FrameService {
  public:
    // Joins the engine's frame loop; made by Engine::Physics() on first use.
    explicit PhysicsWorld(EngineCore& engineCore);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- Queries (colliders are brought to their objects' placement first) ----
    // The nearest collider the ray meets within `maxDistance` on a layer of `layerMask`; a sphere
    // or box the ray starts inside is not met. Nothing for a zero direction or a distance <= 0.
    // [Units: world units]
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kMaxRaycastDistance,
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider on a layer of `layerMask` that touches the sphere, each once. Throws
    // EngineError for a negative radius. [Units: world units] [Limit: radius >= 0]
    std::vector<Ref<Collider>> OverlapSphere(glm::vec3 center, float radius,
                                             std::uint32_t layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);

    // ---- Settings ----
    // Acceleration of bodies that use gravity. [Units: world units per second squared]
    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(glm::vec3 gravity) { _gravity = gravity; }
    // Whether triggers on one layer sense solid colliders on the other (every pair does by
    // default). Throws IndexOutOfRangeError for a layer outside 0 to 31.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    PhysicsStats Stats() const;

    // ---- Frame service ----
    // Phase 3, once per fixed step: rigid bodies, collider placement, trigger contacts.
    void PhysicsStep(float fixedDelta) override;

  private:
    friend class Collider;
    friend class Rigidbody;
    struct State;

    // Called by the components' enable and disable hooks.
    void Add(Collider& collider);
    // Ends the collider's contacts at once. Its own object is told too only when
    // `tellOwnObject` (the collider alone was disabled; its object stays active).
    void Remove(Collider& collider, bool tellOwnObject);
    void ShapeChanged(Collider& collider);
    // Keeps the body in the list of moving bodies while it is enabled and not kinematic.
    void UpdateMotion(Rigidbody& body);

    void MoveBodies(float fixedDelta);

    EngineCore& _engineCore;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> _layerCollisions;  // bit b of entry a: layers a and b collide
    std::vector<Rigidbody*> _movingBodies;
    std::unique_ptr<State> _state;
};

// Rules
// - Trigger contacts: a pair is a trigger and a solid collider, both in the world, on layers
//   that collide, not on one object or under one rigid body, whose shapes touch. Trigger-trigger
//   and solid-solid pairs are never looked at. Two mesh colliders never touch.
// - Cost: solids sit in a broadphase tree, triggers in a flat list. A trigger that has moved
//   about a unit looks up the solids near it in the tree; a solid that has, looks over every
//   trigger's box. So thousands of moving, overlapping triggers cost nothing per trigger pair,
//   and moving solids are meant to be few (a hook, a falling body).
// - Each step delivers OnTriggerEnter(other) once when a pair starts touching and
//   OnTriggerExit(other) once when it stops, to the enabled components of the trigger's object,
//   then of the solid's object (objects active in the hierarchy only).
// - A collider that leaves the world (disabled, its object deactivated or destroyed, or its
//   trigger flag changed) ends its contacts at once: the other side gets OnTriggerExit. Its own
//   object gets it as well only when the collider alone was disabled (or its trigger flag
//   changed) and the object stays active; a deactivated or destroyed object (or a destroyed
//   collider) is told nothing.
//   A side that was never told of a contact's start is not told of its end.
// - Whether a pair is under one rigid body is decided when the two first come near each other.
// - Colliders follow their objects at each step and before each query. A query that ignores
//   triggers does not look at them; one that sees them passes over every trigger.

}  // namespace platform
