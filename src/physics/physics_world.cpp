/*
 * Keeps the lists of colliders and moving rigid bodies and runs the fixed step over them.
 * Colliders sit in one of two spaces, solids or triggers, each with parallel lists of placements
 * and flags; a body's slot indexes both, so they grow and shrink together. Changes between steps
 * mostly just set flags, and the next sync acts on them. A step moves bodies, syncs both spaces,
 * tests the pairs of what moved and only then calls hooks, since hooks may change the world.
 */
#include "physics/physics_world.h"

#include <algorithm>
#include <string>

#include "core/engine_core.h"
#include "physics/bullet_memory.h"
#include "physics/physics_world_state.h"
#include "physics/rigidbody.h"

namespace platform {

namespace {

// Pool sizes of Bullet's allocators; a shape test holds one of each only while it runs.
constexpr int kAllocatorPoolSize = 64;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kAllocatorPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAllocatorPoolSize;
    return info;
}

}  // namespace

PhysicsWorld::State::State(PhysicsWorld& owner) : world(owner), configuration(SmallPools()) {}

// The bodies are parts of their colliders and are not owned here, so each is detached instead of
// deleted. Solids leave Bullet's world while their collision objects still exist.
PhysicsWorld::State::~State() {
    for (Space* space : {&solids, &triggers}) {
        for (std::size_t i = 0; i < space->placements.size(); ++i) {
            ColliderBody& body = *space->placements[i].body;
            btCollisionObject* object = ObjectOf(body);
            // Triggers have no object of their own, and a solid's object has no broadphase handle
            // until it has been put into Bullet's world, which Add does not do.
            if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
                solidWorld.world.removeCollisionObject(object);
            }
            body.Clear();
        }
    }
}

// ---- Bodies -------------------------------------------------------------------------------

Collider& OwnerOf(ColliderBody& body) {
    return static_cast<Collider&>(body);
}

ColliderBody& BodyOfCollider(Collider& collider) {
    return collider;
}

void ColliderBody::OnTransformChanged() {
    // Needs a space: Clear stops the watching before it sets the space to null, so no notice
    // arrives in between.
    space->Wake(*this);
}

void ColliderBody::Clear() {
    Unwatch();
    shape.reset();
    space = nullptr;
    inWorld = false;
}

// ---- The world ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(EngineCore& engineCore) : _engineCore(engineCore) {
    RouteBulletMemoryToSlabs();  // before the state makes the first Bullet objects
    _state = std::make_unique<State>(*this);
    _layerCollisions.fill(kAllLayers);
    // Joins the frame loop last, when the state and the layer table are ready for a step.
    _engineCore.AddService(*this);
}

PhysicsWorld::~PhysicsWorld() {
    _engineCore.RemoveService(*this);
    // The list of moving bodies goes away with the world, so bodies that live on must not still
    // count as listed in it.
    for (Rigidbody* body : _movingBodies) {
        body->_moving = false;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    ColliderBody& body = BodyOfCollider(collider);
    if (body.inWorld) {
        return;
    }
    // The setting is copied on joining, so the body stays tied to the space it was filed in for as
    // long as it is in the world.
    body.isTrigger = collider.IsTrigger();
    if (!body.isTrigger) {
        auto& object = _state->solidObjects[&body];
        object = std::make_unique<btCollisionObject>();
        object->setUserPointer(&body);
    }
    Space& space = body.isTrigger ? _state->triggers : _state->solids;
    body.space = &space;
    body.inWorld = true;
    // Taken before the push, so it is the index the new placement gets: with 5 placements in the
    // list, slot 5.
    body.slot = static_cast<std::uint32_t>(space.placements.size());
    space.placements.push_back(_state->MakePlacement(body));
    space.flags.emplace_back();
}

void PhysicsWorld::Remove(Collider& collider, bool tellOwnObject) {
    ColliderBody& body = BodyOfCollider(collider);
    if (!body.inWorld) {
        return;
    }
    // End its pairs and leave first, then tell: the hooks told may change the world.
    const auto endings = _state->EndPairs(body, tellOwnObject);
    Space& space = _state->SpaceOf(body);
    if (btCollisionObject* object = _state->ObjectOf(body)) {
        if (object->getBroadphaseHandle() != nullptr) {
            _state->solidWorld.world.removeCollisionObject(object);
        }
        _state->solidObjects.erase(&body);
    }
    const std::size_t slot = body.slot;
    // Fills the gap with the last entry, which avoids shifting the rest: removing slot 1 of 4
    // moves entry 3 to slot 1, and that body's slot is updated to match. When the body is itself
    // the last, it swaps with itself.
    std::swap(space.placements[slot], space.placements.back());
    std::swap(space.flags[slot], space.flags.back());
    space.placements[slot].body->slot = static_cast<std::uint32_t>(slot);
    space.placements.pop_back();
    space.flags.pop_back();
    body.Clear();
    // Comes last, when the lists are whole again, so a hook may add or remove colliders.
    _state->Tell(endings);
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    ColliderBody& body = BodyOfCollider(collider);
    // A collider outside the world has no placement to flag, and Clear has already dropped its
    // shape.
    if (body.inWorld) {
        PlacementFlags& flags = _state->FlagsOf(body);
        flags.shapeChanged = true;
        flags.awake = true;
    }
}

void PhysicsWorld::UpdateMotion(Rigidbody& body) {
    const bool moving = body._enabledHook && !body._isKinematic;
    // Makes repeated calls harmless: a body is listed at most once and is taken out only if it is
    // listed.
    if (moving == body._moving) {
        return;
    }
    body._moving = moving;
    if (moving) {
        body._slot = static_cast<std::uint32_t>(_movingBodies.size());
        _movingBodies.push_back(&body);
    } else {
        const std::uint32_t slot = body._slot;
        // Same removal as for placements: the last body takes the free slot and learns its new
        // index, so the order of the list is not kept.
        std::swap(_movingBodies[slot], _movingBodies.back());
        _movingBodies[slot]->_slot = slot;
        _movingBodies.pop_back();
    }
}

// ---- Settings -----------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    // Both layers are checked before any bit changes, so a throw leaves the table as it was.
    for (const int layer : {layerA, layerB}) {
        if (layer < 0 || layer > 31) {
            throw IndexOutOfRangeError("collision layer " + std::to_string(layer) +
                                       " is outside 0 to 31");
        }
    }
    // Called for both directions to keep the table symmetric: turning off layers 3 and 5 clears
    // bit 5 of entry 3 and bit 3 of entry 5.
    const auto set = [&](int row, int column) {
        if (collide) {
            _layerCollisions[row] |= LayerBit(column);
        } else {
            _layerCollisions[row] &= ~LayerBit(column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Every pair is tested again at the next step.
    for (Space* space : {&_state->solids, &_state->triggers}) {
        // TestPairs visits only bodies that moved, so without these flags a pair at rest would
        // keep its old contact state.
        for (PlacementFlags& flags : space->flags) {
            flags.moved = true;
            flags.awake = true;
        }
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // Does no range check: both layers must lie in 0 to 31.
    return (_layerCollisions[layerA] & LayerBit(layerB)) != 0;
}

PhysicsStats PhysicsWorld::Stats() const {
    PhysicsStats stats;
    stats.colliders = _state->solids.placements.size() + _state->triggers.placements.size();
    stats.sharedShapes = _state->shapes.SharedCount();
    for (const Pair& pair : _state->pairs) {
        // Freed entries stay in the table with a null trigger and are skipped. Pairs under one
        // owner count as nearby although they are never shape-tested.
        stats.nearbyPairs += pair.trigger != nullptr && pair.near ? 1 : 0;
        stats.contacts += pair.trigger != nullptr && pair.touching ? 1 : 0;
    }
    stats.pairTestsLastStep = _state->pairTests;
    return stats;
}

// ---- Stepping -----------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float fixedDelta) {
    // Runs before the syncs so that colliders are placed at this step's positions, not the last
    // one's.
    MoveBodies(fixedDelta);
    State& state = *_state;
    ++state.step;
    state.pairTests = 0;
    // A pair made by a later body's refiling is listed through that body, which has moved.
    std::vector<ColliderBody*> moved;
    state.SyncAll(state.triggers, &moved);
    state.SyncAll(state.solids, &moved);
    // Every collider is in place only now: test the pairs of whatever moved, then tell.
    state.TestPairs(moved);
    state.Announce();
}

void PhysicsWorld::MoveBodies(float fixedDelta) {
    for (Rigidbody* body : _movingBodies) {
        if (body->_useGravity) {
            // Velocity changes before position, so the new velocity already acts in this step:
            // from rest, with gravity -9.81 and a step of 0.02, velocity becomes -0.1962 and the
            // body falls 0.003924.
            body->_velocity += _gravity * fixedDelta;
        }
        // A body at rest leaves its transform alone, so its colliders are not woken for nothing.
        if (body->_velocity != glm::vec3(0.0f)) {
            Transform& transform = body->transform();
            transform.SetPosition(transform.Position() + body->_velocity * fixedDelta);
        }
    }
}

}  // namespace platform
