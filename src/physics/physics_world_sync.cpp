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
    placement.transform = &collider.transform();
    placement.layer = static_cast<std::uint8_t>(collider.gameObject().Layer());
    placement.body = &body;
    placement.margin = kBroadphaseMargin * static_cast<float>(0.5 + (spread - std::floor(spread)));
    return placement;
}

void PhysicsWorld::State::SyncAll(Space& space, std::vector<ColliderBody*>* moved) {
    auto& placements = space.placements;
    auto& awake = space.awake;
    // A layer change tells the transform's watchers, but an awake placement is not watching:
    // the layers are read again when any changed.
    const std::uint64_t layerChanges = GameObject::LayerChanges();
    const bool layersChanged = layerChanges != space.layerChangesSeen;
    space.layerChangesSeen = layerChanges;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        // Transforms are scattered over memory: ask for them early, so that the waits overlap.
        if (i + kFetchAhead < placements.size() && awake[i + kFetchAhead] != 0) {
            const Placement& ahead = placements[i + kFetchAhead];
            __builtin_prefetch(ahead.transform);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 64);
        }
        if (awake[i] == 0) {
            continue;
        }
        Placement& placement = placements[i];
        Sync(placement, layersChanged);
        if (moved != nullptr) {
            if (placement.moved && placement.paired) {
                moved->push_back(placement.body);
            }
            placement.moved = false;
        }
        if (!placement.moved && !placement.shapeChanged) {
            // In step with its object: nothing to do until the object moves.
            awake[i] = 0;
            placement.transform->Watch(*placement.body);
        }
    }
}

void PhysicsWorld::State::Sync(Placement& placement, bool layersChanged) {
    if (placement.shapeChanged) {
        placement.offCenter = OwnerOf(*placement.body).LocalCenter() != glm::vec3(0.0f);
    }
    const auto layer = layersChanged
                           ? static_cast<std::uint8_t>(placement.transform->gameObject().Layer())
                           : placement.layer;
    // The collider is read only for a centre off its object's origin.
    const Pose pose =
        SamplePose(*placement.transform,
                   placement.offCenter ? OwnerOf(*placement.body).LocalCenter() : glm::vec3(0.0f));
    if (!placement.shapeChanged && pose == placement.pose && layer == placement.layer) {
        return;
    }
    const bool rescaled = placement.shapeChanged || pose.scale != placement.pose.scale;
    const bool turned = pose.rotation != placement.pose.rotation;
    placement.pose = pose;
    placement.layer = layer;
    placement.moved = true;
    placement.stale = true;
    ColliderBody& body = *placement.body;
    if (rescaled) {
        placement.shapeChanged = false;
        auto shape = shapes.ShapeFor(OwnerOf(body), pose.scale);
        if (!shape) {
            Unplace(placement);
            body.shape.reset();
            return;
        }
        if (btCollisionObject* object = ObjectOf(body)) {
            object->setCollisionShape(shape.get());
        }
        body.shape = std::move(shape);
        placement.turnsFreely = body.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    } else if (!placement.placed) {
        return;  // no shape to place
    }
    const bool entering = !placement.placed;
    if (rescaled || entering || (turned && !placement.turnsFreely)) {
        if (btCollisionObject* object = ObjectOf(body)) {
            placement.PushPose(*object);  // a solid enters Bullet's world where it is
        }
        btVector3 min, max;
        body.shape->getAabb(ToBullet(pose), min, max);
        placement.boundsMin = ToGlm(min) - pose.center;
        placement.boundsMax = ToGlm(max) - pose.center;
    }
    if (entering) {
        if (!body.isTrigger) {
            solidWorld.world.addCollisionObject(ObjectOf(body));
        }
        placement.placed = true;
    }
    Refile(placement, rescaled || entering);
}

void PhysicsWorld::State::Refile(Placement& placement, bool force) {
    const glm::vec3 min = placement.pose.center + placement.boundsMin;
    const glm::vec3 max = placement.pose.center + placement.boundsMax;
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

void PhysicsWorld::State::Unplace(Placement& placement) {
    if (!placement.placed) {
        return;
    }
    for (const std::uint32_t index : PairsCopy(*placement.body)) {
        Separate(index);
    }
    ColliderBody& body = *placement.body;
    if (!body.isTrigger) {
        solidWorld.world.removeCollisionObject(ObjectOf(body));
    }
    placement.placed = false;
}

}  // namespace platform
