// Trigger contacts: the table of trigger-solid pairs near each other, the exact shape tests, and
// telling the components of both objects when a contact begins or ends.
#include <algorithm>
#include <string>

#include "core/engine_core.h"
#include "physics/physics_world_state.h"
#include "physics/rigidbody.h"

namespace platform {

namespace {

// Boxes that merely share a face count as overlapping: 0 to 1 and 1 to 2 on an axis do.
bool Overlap(const Placement& a, const Placement& b) {
    return glm::all(glm::lessThanEqual(a.broadMin, b.broadMax)) &&
           glm::all(glm::lessThanEqual(b.broadMin, a.broadMax));
}

// Colliders on one object, or under one rigid body, never sense each other.
bool SameOwner(const Collider& a, const Collider& b) {
    const GameObject& objectA = a.gameObject();
    const GameObject& objectB = b.gameObject();
    if (&objectA == &objectB) {
        return true;
    }
    const Rigidbody* body = objectA.GetComponentInParent<Rigidbody>();
    // Without the null check, two objects with no rigid body above them would compare equal and
    // never sense each other.
    return body != nullptr && body == objectB.GetComponentInParent<Rigidbody>();
}

// Whether a shape test found any contact. Bullet also reports the nearest points of shapes a
// little apart: only points at distance <= 0 count.
struct TouchResult final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // One touching point is enough, whatever follows: distances 0.01 and then -0.002 give
        // true.
        touching = touching || point.getDistance() <= 0;
        return 0;
    }
};

}  // namespace

// ---- Pairs --------------------------------------------------------------------------------

std::vector<ColliderBody*> PhysicsWorld::State::SolidsNear(const Placement& trigger) {
    struct Collect final : btBroadphaseAabbCallback {
        Collect(const Placement& placement, Space& space) : self(placement), others(space) {}
        bool process(const btBroadphaseProxy* proxy) override {
            ColliderBody& other = BodyOf(proxy);
            // The tree's box for a solid may differ from its placement's, so the placement
            // decides, with the same test TriggersNear uses. Both directions then agree on which
            // pairs are near.
            if (Overlap(self, others.PlacementOf(other))) {
                found.push_back(&other);
            }
            return true;
        }
        const Placement& self;
        Space& others;
        std::vector<ColliderBody*> found;
    } near(trigger, solids);
    solidWorld.broadphase.aabbTest(ToBullet(trigger.broadMin), ToBullet(trigger.broadMax), near);
    // A member is not moved implicitly on return, so the move is spelled out to avoid a copy.
    return std::move(near.found);
}

std::vector<ColliderBody*> PhysicsWorld::State::TriggersNear(const Placement& solid) {
    std::vector<ColliderBody*> found;
    for (std::size_t i = 0; i < triggers.placements.size(); ++i) {
        const Placement& trigger = triggers.placements[i];
        if (triggers.flags[i].placed && Overlap(solid, trigger)) {
            found.push_back(trigger.body);
        }
    }
    return found;
}

// Brings the body's pairs in line with what is near it now, using marks in place of a search per
// neighbour. With pairs to A and B, and B and C near, it marks B and C, separates A, clears B's
// mark as already paired, and makes a pair for C, the only one still marked. All marks are clear
// again at the end.
void PhysicsWorld::State::UpdatePairs(ColliderBody& body) {
    const Placement& placement = PlacementOf(body);
    const std::vector<ColliderBody*> near =
        body.isTrigger ? SolidsNear(placement) : TriggersNear(placement);
    for (ColliderBody* other : near) {
        other->marked = true;
    }
    // Collected first, because Separate may free a pair and so change the list being walked.
    std::vector<std::uint32_t> separated;
    for (const std::uint32_t index : PairsOf(body)) {
        Pair& pair = pairs[index];
        ColliderBody* other = pair.trigger == &body ? pair.solid : pair.trigger;
        if (other->marked) {
            other->marked = false;  // paired already
            // A pair that came apart but still waits for its exit to be told is taken up again, so
            // no second pair is made for the same two.
            pair.near = true;
        } else if (pair.near) {
            separated.push_back(index);
        }
    }
    for (const std::uint32_t index : separated) {
        Separate(index);
    }
    for (ColliderBody* other : near) {
        if (other->marked) {
            other->marked = false;
            CreatePair(body, *other);
        }
    }
}

// Takes the two bodies in either order. A reused entry keeps its generation count, so
// announcements queued for the entry's former pair stay out of date.
void PhysicsWorld::State::CreatePair(ColliderBody& a, ColliderBody& b) {
    std::uint32_t index = 0;
    if (!freePairs.empty()) {
        index = freePairs.back();
        freePairs.pop_back();
    } else {
        index = static_cast<std::uint32_t>(pairs.size());
        pairs.emplace_back();
    }
    Pair& pair = pairs[index];
    pair.trigger = a.isTrigger ? &a : &b;
    pair.solid = a.isTrigger ? &b : &a;
    // Keeps a new pair from looking as if it had been tested in the current step.
    pair.testedStep = -1;
    // An ignored pair is still stored, so the walk up the parents is not repeated each time one
    // side moves.
    pair.ignored = SameOwner(OwnerOf(a), OwnerOf(b));
    pair.near = true;
    pair.touching = false;
    pair.triggerTold = false;
    pair.solidTold = false;
    for (ColliderBody* side : {&a, &b}) {
        pairLists.Add(*side, index);
        FlagsOf(*side).paired = true;
    }
}

void PhysicsWorld::State::Separate(std::uint32_t index) {
    Pair& pair = pairs[index];
    pair.near = false;
    pair.touching = false;
    // A side that heard of the contact is still owed its exit, so the pair is kept until Announce
    // has told it. Otherwise nobody knows of the pair and its entry is free at once, even if an
    // enter was queued.
    if (pair.Told()) {
        Queue(index);
    } else {
        FreePair(index);
    }
}

void PhysicsWorld::State::FreePair(std::uint32_t index) {
    Pair& pair = pairs[index];
    for (ColliderBody* side : {pair.trigger, pair.solid}) {
        // The flag drops only when the side has lost its last pair.
        if (pairLists.Remove(*side, index)) {
            FlagsOf(*side).paired = false;
        }
    }
    pair.trigger = nullptr;
    pair.solid = nullptr;
    // Makes announcements still queued for this pair out of date, even after the entry has been
    // reused.
    ++pair.generation;
    freePairs.push_back(index);
}

// A solid gets its own Bullet object, brought to the placement's pose first. Triggers all borrow
// one proxy, so the result for a trigger holds only until the next trigger is asked for; a test
// may involve one trigger at most.
btCollisionObject& PhysicsWorld::State::ObjectFor(Placement& placement) {
    ColliderBody& body = *placement.body;
    if (btCollisionObject* object = ObjectOf(body)) {
        SpaceOf(body).PushPose(placement, *object);
        return *object;
    }
    triggerProxy.setCollisionShape(body.shape.get());
    triggerProxy.setWorldTransform(placement.WorldTransform());
    triggerProxy.setUserPointer(&body);
    return triggerProxy;
}

bool PhysicsWorld::State::ShapesTouch(ColliderBody& trigger, ColliderBody& solid) {
    ++pairTests;
    TouchResult result;
    solidWorld.world.contactPairTest(&ObjectFor(PlacementOf(trigger)),
                                     &ObjectFor(PlacementOf(solid)), result);
    return result.touching;
}

void PhysicsWorld::State::TestPairs(const std::vector<ColliderBody*>& bodies) {
    for (ColliderBody* body : bodies) {
        for (const std::uint32_t index : PairsOf(*body)) {
            Pair& pair = pairs[index];
            // When both sides moved, the pair comes up through each of them; the step number lets
            // only the first visit test it.
            if (pair.testedStep == step || !pair.near || pair.ignored) {
                continue;
            }
            pair.testedStep = step;
            const int triggerLayer = PlacementOf(*pair.trigger).Layer();
            // Layers are compared first, so a pair on layers that do not collide costs no shape
            // test but still ends a contact it had.
            pair.touching = world.LayersCollide(triggerLayer, PlacementOf(*pair.solid).Layer()) &&
                            ShapesTouch(*pair.trigger, *pair.solid);
            // Queued only when the result differs from what the objects were told: touching and
            // untold means an enter, apart and told means an exit.
            if (pair.touching != pair.Told()) {
                Queue(index);
            }
        }
    }
}

// ---- Telling ------------------------------------------------------------------------------

void PhysicsWorld::State::Announce() {
    // Hooks may add announcements (through queries) or end pairs; the list is read to its end.
    for (std::size_t i = 0; i < announcements.size(); ++i) {
        // Copied, since hooks may append to the list and move its storage.
        const Announcement announcement = announcements[i];
        if (!PairCurrent(announcement)) {
            continue;
        }
        Pair& pair = pairs[announcement.pair];
        // Checked anew, because the state may have flipped back since it was queued, and then
        // there is nothing to tell.
        if (pair.touching != pair.Told()) {
            const bool enter = pair.touching;
            Collider& trigger = OwnerOf(*pair.trigger);
            Collider& solid = OwnerOf(*pair.solid);
            // Read before any hook runs, since hooks may grow the pair table and leave the
            // reference dangling; later steps look the pair up by index again.
            const bool tellSolid = enter || pair.solidTold;
            // A hook may end the pair (a side leaving the world tells its own exits): the rest is
            // then not told.
            const auto stillDue = [&, announcement] { return PairCurrent(announcement); };
            if (enter || pair.triggerTold) {
                // Set before the hooks run: if an enter hook disables the solid, EndPairs sees
                // that the trigger's side was told and sends it the exit, while the solid's side,
                // not yet told, hears nothing.
                pair.triggerTold = enter;
                Tell(trigger.gameObject(), enter, solid, stillDue);
            }
            if (tellSolid && stillDue()) {
                pairs[announcement.pair].solidTold = enter;
                Tell(solid.gameObject(), enter, trigger, stillDue);
            }
        }
        if (PairCurrent(announcement)) {
            const Pair& now = pairs[announcement.pair];
            // Pairs that are near but not touching stay for later tests; those that are apart with
            // their exit delivered are freed here.
            if (!now.near && !now.Told()) {
                FreePair(announcement.pair);
            }
        }
    }
    announcements.clear();
}

std::vector<PhysicsWorld::State::Ending> PhysicsWorld::State::EndPairs(ColliderBody& body,
                                                                       bool tellOwnObject) {
    std::vector<Ending> ended;
    // Walks a copy, because FreePair takes entries out of the body's own list.
    for (const std::uint32_t index : PairsCopy(body)) {
        const Pair& pair = pairs[index];
        const bool ownIsTrigger = pair.trigger == &body;
        // With tellOwnObject false and the body a trigger, only the solid's side can be told, and
        // only if it heard the start.
        const bool tellTrigger = pair.triggerTold && (tellOwnObject || !ownIsTrigger);
        const bool tellSolid = pair.solidTold && (tellOwnObject || ownIsTrigger);
        if (tellTrigger || tellSolid) {
            // The ending holds references to the colliders, not the pair, which is freed below and
            // may be reused before the hooks run.
            ended.push_back({Ref<Collider>(OwnerOf(*pair.trigger)),
                             Ref<Collider>(OwnerOf(*pair.solid)), tellTrigger, tellSolid});
        }
        FreePair(index);
    }
    return ended;
}

void PhysicsWorld::State::Tell(const std::vector<Ending>& endings) {
    // The trigger's side first, as in a step.
    for (const Ending& end : endings) {
        if (end.tellTrigger) {
            TellEnd(end.trigger, end.solid);
        }
        if (end.tellSolid) {
            TellEnd(end.solid, end.trigger);
        }
    }
}

// Calls the hook on a snapshot of the object's components, since a hook may add or destroy some.
// Components added meanwhile are not called, and destroyed ones read as null and are skipped.
template <class StillDue>
void PhysicsWorld::State::Tell(GameObject& object, bool enter, Collider& other,
                               StillDue&& stillDue) {
    const Ref<GameObject> target(object);
    const Ref<Collider> otherAlive(other);
    std::vector<Ref<Component>> components;
    components.reserve(object.Components().size());
    for (const auto& component : object.Components()) {
        components.emplace_back(component);
    }
    const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
    for (const auto& ref : components) {
        Component* component = ref.Get();
        if (component == nullptr || !component->_running) {
            continue;
        }
        // Checked before each call, as the previous hook may have deactivated or destroyed the
        // object, destroyed the other collider or ended the pair; the remaining components are
        // then not told.
        if (!target || !target->ActiveInHierarchy() || !otherAlive || !stillDue()) {
            return;
        }
        // An exception is logged and the next component still gets its call, so one failing hook
        // does not stop the step.
        try {
            if (enter) {
                component->OnTriggerEnter(other);
            } else {
                component->OnTriggerExit(other);
            }
        } catch (...) {
            world._engineCore.Errors().LogException(
                std::string(hook) + " of '" + target->Name() + "'", std::current_exception());
        }
    }
}

void PhysicsWorld::State::TellEnd(const Ref<Collider>& told, const Ref<Collider>& other) {
    // An earlier hook may have destroyed either collider, and then this exit is dropped.
    if (told && other) {
        // The pair is already freed, so there is no pair state left that could call the exit off.
        Tell(told->gameObject(), false, *other, [] { return true; });
    }
}

}  // namespace platform
