// Keeping the collision spaces in step with the scene: colliders' placement, shapes and
// broadphase boxes.
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "core/game_object.h"
#include "physics/physics_world_state.h"

namespace platform {

namespace {

// Broadphase boxes reach about this far beyond their shape on every side, so that a moving
// collider is filed anew (and its nearby pairs looked up) only after it has moved that far. Each
// collider's margin is this times a factor from 0.5 to 1.5, so that colliders set moving together
// are not all filed anew in the same step. [Units: world units] [Limit: > 0]
constexpr float kBroadphaseMargin = 1.0f;
// How many placements ahead a sync asks for the transforms it will read. [Limit: >= 1]
constexpr std::size_t kFetchAhead = 8;

// The world placement of a local point of `transform`, from the transform's cached world values.
Pose SamplePose(const Transform& transform, glm::vec3 localCenter) {
    Pose pose;
    pose.center = localCenter == glm::vec3(0.0f) ? transform.Position()
                                                 : transform.TransformPoint(localCenter);
    pose.rotation = transform.Rotation();
    pose.scale = transform.LossyScale();
    return pose;
}

bool Contains(glm::vec3 outerMin, glm::vec3 outerMax, glm::vec3 min, glm::vec3 max) {
    return glm::all(glm::lessThanEqual(outerMin, min)) &&
           glm::all(glm::lessThanEqual(max, outerMax));
}

}  // namespace

SolidWorld::SolidWorld(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration)
    : world(&dispatcher, &broadphase, &configuration) {
    // The physics world pairs triggers with solids itself: the broadphase only files boxes and
    // never pairs solids with each other.
    broadphase.m_deferedcollide = true;
}

ShapeHandle ShapeLibrary::ShapeFor(const Collider& collider, glm::vec3 lossyScale) {
    const std::optional<SharedShapeKey> key = collider.ShapeKey(lossyScale);
    if (!key) {
        return ShapeHandle(collider.MakeShape(lossyScale).release());
    }
    const auto [entry, added] = _shared.try_emplace(*key);
    Entry& shared = entry->second;
    if (added) {
        shared.shape = collider.MakeShape(lossyScale);
        if (shared.shape == nullptr) {
            _shared.erase(entry);
            return {};
        }
        shared.library = this;
        shared.key = *key;
        shared.shape->setUserPointer(&shared);
    }
    ++shared.holders;
    return ShapeHandle(shared.shape.get());
}

void ShapeHandle::reset() noexcept {
    btCollisionShape* shape = std::exchange(_shape, nullptr);
    if (shape == nullptr) {
        return;
    }
    auto* shared = static_cast<ShapeLibrary::Entry*>(shape->getUserPointer());
    if (shared == nullptr) {
        delete shape;
    } else if (--shared->holders == 0) {
        shared->library->_shared.erase(shared->key);  // the last hold takes the entry too
    }
}

Placement PhysicsWorld::State::MakePlacement(ColliderBody& body) {
    // Factors spread evenly over [0.5, 1.5) in the order colliders arrive (golden-ratio steps).
    constexpr double kGoldenFraction = 0.6180339887498949;
    const double spread = static_cast<double>(placementsMade++) * kGoldenFraction;
    Placement placement;
    const Collider& collider = OwnerOf(body);
    placement.body = &body;
    placement.traits.Set(
        {glm::vec3(1.0f), static_cast<std::uint8_t>(collider.gameObject().Layer())});
    placement.margin = kBroadphaseMargin * static_cast<float>(0.5 + (spread - std::floor(spread)));
    return placement;
}

void PhysicsWorld::State::SyncAll(Space& space, std::vector<ColliderBody*>* moved) {
    auto& placements = space.placements;
    auto& flags = space.flags;
    // A layer change tells the transform's watchers, but an awake placement is not watching:
    // the layers are read again when any changed.
    const std::uint64_t layerChanges = GameObject::LayerChanges();
    const bool layersChanged = layerChanges != space.layerChangesSeen;
    space.layerChangesSeen = layerChanges;
    const std::size_t count = placements.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Transforms are scattered over memory: ask for them early, so that the waits overlap.
        if (i + kFetchAhead < count && flags[i + kFetchAhead].awake) {
            const char* ahead =
                reinterpret_cast<const char*>(&placements[i + kFetchAhead].ObjectTransform());
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        PlacementFlags& placementFlags = flags[i];
        if (!placementFlags.awake) {
            continue;
        }
        Placement& placement = placements[i];
        const Transform& transform = placement.ObjectTransform();
        Sync(placement, placementFlags, transform, layersChanged);
        if (moved != nullptr) {
            if (placementFlags.moved && placementFlags.paired) {
                moved->push_back(placement.body);
            }
            placementFlags.moved = false;
        }
        if (!placementFlags.moved && !placementFlags.shapeChanged) {
            // In step with its object: nothing to do until the object moves.
            placementFlags.awake = false;
            transform.Watch(*placement.body);
        }
    }
}

void PhysicsWorld::State::Sync(Placement& placement, PlacementFlags& flags,
                               const Transform& transform, bool layersChanged) {
    const Collider& collider = OwnerOf(*placement.body);
    if (flags.shapeChanged) {
        flags.offCenter = collider.LocalCenter() != glm::vec3(0.0f);
    }
    const PlacementTraits& traits = *placement.traits;
    const auto layer =
        layersChanged ? static_cast<std::uint8_t>(transform.gameObject().Layer()) : traits.layer;
    // The collider is read only for a centre off its object's origin.
    const Pose pose =
        SamplePose(transform, flags.offCenter ? collider.LocalCenter() : glm::vec3(0.0f));
    const PlacementTraits sampled{pose.scale, layer};
    const bool traitsChanged = sampled != traits;
    if (!flags.shapeChanged && !traitsChanged && pose.center == placement.center &&
        pose.rotation == placement.rotation) {
        return;
    }
    const bool rescaled = flags.shapeChanged || pose.scale != traits.scale;
    const bool turned = pose.rotation != placement.rotation;
    placement.center = pose.center;
    placement.rotation = pose.rotation;
    if (traitsChanged) {
        placement.traits.Set(sampled);
    }
    flags.moved = true;
    flags.stale = true;
    ColliderBody& body = *placement.body;
    if (rescaled) {
        flags.shapeChanged = false;
        auto shape = shapes.ShapeFor(collider, pose.scale);
        if (!shape) {
            Unplace(placement, flags);
            body.shape.reset();
            return;
        }
        if (btCollisionObject* object = ObjectOf(body)) {
            object->setCollisionShape(shape.get());
        }
        body.shape = std::move(shape);
        flags.turnsFreely = body.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    } else if (!flags.placed) {
        return;  // no shape to place
    }
    const bool entering = !flags.placed;
    if (rescaled || entering || (turned && !flags.turnsFreely)) {
        if (btCollisionObject* object = ObjectOf(body)) {
            // A solid enters Bullet's world where it is.
            SpaceOf(body).PushPose(placement, *object);
        }
        btVector3 min, max;
        body.shape->getAabb(placement.WorldTransform(), min, max);
        placement.boundsMin = ToGlm(min) - placement.center;
        placement.boundsMax = ToGlm(max) - placement.center;
    }
    if (entering) {
        if (!body.isTrigger) {
            solidWorld.world.addCollisionObject(ObjectOf(body));
        }
        flags.placed = true;
    }
    Refile(placement, rescaled || entering);
}

void PhysicsWorld::State::Refile(Placement& placement, bool force) {
    const glm::vec3 min = placement.center + placement.boundsMin;
    const glm::vec3 max = placement.center + placement.boundsMax;
    if (!force && Contains(placement.broadMin, placement.broadMax, min, max)) {
        return;
    }
    placement.broadMin = min - placement.margin;
    placement.broadMax = max + placement.margin;
    ColliderBody& body = *placement.body;
    if (!body.isTrigger) {
        solidWorld.broadphase.setAabb(ObjectOf(body)->getBroadphaseHandle(),
                                      ToBullet(placement.broadMin), ToBullet(placement.broadMax),
                                      &dispatcher);
    }
    UpdatePairs(body);
}

void PhysicsWorld::State::Unplace(Placement& placement, PlacementFlags& flags) {
    if (!flags.placed) {
        return;
    }
    for (const std::uint32_t index : PairsCopy(*placement.body)) {
        Separate(index);
    }
    ColliderBody& body = *placement.body;
    if (!body.isTrigger) {
        solidWorld.world.removeCollisionObject(ObjectOf(body));
    }
    flags.placed = false;
}

}  // namespace platform
