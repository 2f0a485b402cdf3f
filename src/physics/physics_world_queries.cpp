// Queries of the physics world: raycasts and sphere overlaps. Solids are found through the solid
// world's broadphase tree; triggers, kept in a flat list, by a pass over their boxes.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "physics/physics_world_state.h"

namespace platform {

namespace {

bool OnLayers(const Placement& placement, std::uint32_t layerMask) {
    // Layer 3 gives the bit 1 << 3 = 8, so a mask of 12 (8 + 4) passes it and a mask of 4 does
    // not; a mask of 0 sees nothing.
    return (layerMask & LayerBit(placement.Layer())) != 0;
}

// The nearest collider a ray meets, on the layers it sees. The collider is taken when it is hit:
// a trigger's Bullet object is the proxy, which stands for the next trigger afterwards.
struct NearestHit final : btCollisionWorld::ClosestRayResultCallback {
    NearestHit(const btVector3& from, const btVector3& to, std::uint32_t mask, Space& space)
        : ClosestRayResultCallback(from, to), layerMask(mask), solids(&space) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        collider = &OwnerOf(BodyOf(result.m_collisionObject));
        // The base class stores the point and normal and lowers m_closestHitFraction. Bullet then
        // reports only nearer hits, so the collider taken last is the nearest one.
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
    // Replaces Bullet's own group and mask filter. rayTest asks this before it reads the object's
    // transform, so a pose pushed here is the one the ray is tested against.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Placement& placement = solids->PlacementOf(BodyOf(proxy));
        if (!OnLayers(placement, layerMask)) {
            return false;
        }
        // A sync only moves the broadphase box of a moved collider.
        solids->PushPose(placement, *static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::uint32_t layerMask;
    Space* solids;
    Collider* collider = nullptr;
};

// The colliders a probe touches. Bullet also reports the nearest points of shapes a little
// apart: only touching ones count.
struct Touching final : btCollisionWorld::ContactResultCallback {
    Touching(const btCollisionObject& probe, std::uint32_t mask, Space& space)
        : probe(&probe), layerMask(mask), solids(&space) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Placement& placement = solids->PlacementOf(BodyOf(proxy));
        if (!OnLayers(placement, layerMask)) {
            return false;
        }
        solids->PushPose(placement, *static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A distance of 0 is bare contact and counts; a positive one is a gap.
        if (point.getDistance() <= 0) {
            // The probe can arrive as either side of the contact, so the other object is picked by
            // comparing pointers.
            const btCollisionObject* other = a->getCollisionObject() == probe
                                                 ? b->getCollisionObject()
                                                 : a->getCollisionObject();
            Collider* collider = &OwnerOf(BodyOf(other));
            // One collider can yield several contact points, but it is listed once, in the order
            // of first touch.
            if (std::find(found.begin(), found.end(), collider) == found.end()) {
                found.push_back(collider);
            }
        }
        return 0;
    }
    const btCollisionObject* probe;
    std::uint32_t layerMask;
    Space* solids;
    std::vector<Collider*> found;
};

// The shape's world box, as last synced.
void ShapeBox(const Placement& placement, btVector3& min, btVector3& max) {
    // The bounds are relative to the centre, so a centre at x = 5 with boundsMin.x = -1 gives a
    // world minimum of 4.
    min = ToBullet(placement.center + placement.boundsMin);
    max = ToBullet(placement.center + placement.boundsMax);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    State& state = *_state;
    const float length = std::min(maxDistance, kMaxRaycastDistance);
    // Written as a negation so that a NaN distance, which std::min passes through, is turned away
    // along with zero and negative ones.
    if (!(length > 0.0f) || glm::length(ray.direction) == 0.0f) {
        return std::nullopt;
    }
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.GetPoint(length));
    // Must come before the ray test, which walks the tree's boxes. Called without a list, it
    // leaves the moved marks set, so a later sync that collects moved bodies still finds them.
    state.SyncAll(state.solids);
    NearestHit nearest(from, to, layerMask, state.solids);
    state.solidWorld.world.rayTest(from, to, nearest);
    // The triggers go through the same callback after the solids, so one is taken only if it is
    // nearer than the best solid hit.
    if (triggers == QueryTriggers::Collide) {
        state.SyncAll(state.triggers);
        const btTransform fromTransform(btQuaternion::getIdentity(), from);
        const btTransform toTransform(btQuaternion::getIdentity(), to);
        for (std::size_t i = 0; i < state.triggers.placements.size(); ++i) {
            Placement& trigger = state.triggers.placements[i];
            btVector3 min, max, normal;
            // btRayAabb takes this as the farthest fraction that still counts: after a hit at 0.3,
            // a box entered at 0.5 is skipped without a shape test.
            btScalar enter = nearest.m_closestHitFraction;
            ShapeBox(trigger, min, max);
            // rayTestSingle never calls needsCollision, so the layer is checked here. An unplaced
            // trigger has no shape to test.
            if (!state.triggers.flags[i].placed || !OnLayers(trigger, layerMask) ||
                !btRayAabb(from, to, min, max, enter, normal)) {
                continue;
            }
            btCollisionObject& object = state.ObjectFor(trigger);
            btCollisionWorld::rayTestSingle(fromTransform, toTransform, &object,
                                            object.getCollisionShape(), object.getWorldTransform(),
                                            nearest);
        }
    }
    if (!nearest.hasHit()) {
        return std::nullopt;
    }
    glm::vec3 normal = ToGlm(nearest.m_hitNormalWorld);
    // A zero normal cannot be normalized, so the reversed ray direction stands in for it.
    normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -ray.direction;
    // A positive dot product means the normal points along the ray; flipping it makes it face the
    // origin.
    if (glm::dot(normal, ray.direction) > 0.0f) {
        normal = -normal;
    }
    // The fraction runs from 0 at the origin to 1 at the cut length: 0.25 of a 200 unit ray is a
    // distance of 50.
    return RaycastHit{ToGlm(nearest.m_hitPointWorld), normal, nearest.m_closestHitFraction * length,
                      Ref<Collider>(nearest.collider)};
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                       std::uint32_t layerMask,
                                                       QueryTriggers triggers) {
    // The negated test also rejects NaN; a radius of 0 is allowed.
    if (!(radius >= 0.0f)) {
        throw EngineError("OverlapSphere needs a radius >= 0, not " + std::to_string(radius));
    }
    State& state = *_state;
    btSphereShape sphere(radius);
    // The probe lives on the stack and is never added to the world; it only lends its shape and
    // pose to the contact tests.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    Touching touching(probe, layerMask, state.solids);
    state.SyncAll(state.solids);
    // The tree's boxes are wider than the shapes, so this may try solids that are merely close;
    // the callback's distance check drops them.
    state.solidWorld.world.contactTest(&probe, touching);
    if (triggers == QueryTriggers::Collide) {
        state.SyncAll(state.triggers);
        btVector3 probeMin, probeMax;
        sphere.getAabb(probe.getWorldTransform(), probeMin, probeMax);
        for (std::size_t i = 0; i < state.triggers.placements.size(); ++i) {
            Placement& trigger = state.triggers.placements[i];
            btVector3 min, max;
            ShapeBox(trigger, min, max);
            // contactPairTest does not ask needsCollision either, so layer and placement are
            // checked here, and the box test spares distant triggers the shape test.
            if (!state.triggers.flags[i].placed || !OnLayers(trigger, layerMask) ||
                !TestAabbAgainstAabb2(probeMin, probeMax, min, max)) {
                continue;
            }
            state.solidWorld.world.contactPairTest(&probe, &state.ObjectFor(trigger), touching);
        }
    }
    // Solids come first, then triggers; the list is empty when nothing touches.
    return {touching.found.begin(), touching.found.end()};
}

}  // namespace platform
