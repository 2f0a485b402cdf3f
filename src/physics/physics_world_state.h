// Inside the physics world: what it keeps for each collider, the solid colliders' collision world,
// the flat list of triggers and the table of trigger-solid pairs. Only the physics world's own
// source files include this header (it brings in Bullet, which game code never sees).
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/game_object.h"
#include "core/shared_copy.h"
#include "core/transform.h"
#include "physics/block_list.h"
#include "physics/collider.h"
#include "physics/physics_world.h"

namespace platform {

// ---- Placement ----

// A world placement sampled from a transform chain.
struct Pose {
    glm::vec3 center{0.0f};  // world point of the shape's centre
    glm::quat rotation = kIdentityRotation;
    glm::vec3 scale{1.0f};  // lossy scale
};

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// ---- Colliders ----

// The indices in the pair table of each collider's pairs, for the few colliders in any (a
// placement's `paired` bit tells which): a field of fish far from the hook keeps no list at all.
class PairLists {
  public:
    std::span<const std::uint32_t> Of(const ColliderBody& body) const {
        const auto list = _lists.find(&body);
        return list == _lists.end() ? std::span<const std::uint32_t>() : list->second;
    }
    void Add(const ColliderBody& body, std::uint32_t index) { _lists[&body].push_back(index); }
    // Takes the index out; true when that was the body's last pair (its list is gone then).
    bool Remove(const ColliderBody& body, std::uint32_t index) {
        const auto list = _lists.find(&body);
        std::erase(list->second, index);
        if (!list->second.empty()) {
            return false;
        }
        _lists.erase(list);
        return true;
    }

  private:
    std::unordered_map<const ColliderBody*, std::vector<std::uint32_t>> _lists;
};

// What a placement keeps of its object that seldom changes: one shared copy per value, as a
// field of fish has a few sizes on one layer.
struct PlacementTraits {
    glm::vec3 scale{1.0f};   // lossy scale
    std::uint8_t layer = 0;  // the object's, read again after GameObject::LayerChanges() grew
    friend bool operator==(const PlacementTraits&, const PlacementTraits&) = default;
};

// Where a collider is, as last synced. Kept by value in one dense list per space, so that a sync
// over thousands of colliders reads memory in order; its flags live in a dense list beside it.
struct Placement {
    ColliderBody* body = nullptr;  // its collider
    SharedCopy<PlacementTraits> traits;
    glm::vec3 center{0.0f};  // world point of the shape's centre
    glm::quat rotation = kIdentityRotation;
    glm::vec3 boundsMin{0.0f};  // the shape's world box around `center`
    glm::vec3 boundsMax{0.0f};
    glm::vec3 broadMin{0.0f};  // broadphase box: the shape's box grown by `margin`
    glm::vec3 broadMax{0.0f};
    float margin = 0.0f;

    const Transform& ObjectTransform() const { return OwnerOf(*body).gameObject().transform(); }
    int Layer() const { return traits->layer; }
    btTransform WorldTransform() const {
        return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                           ToBullet(center));
    }
};

// A placement's flags, one byte each in a list beside the placements.
struct PlacementFlags {
    // The next sync looks at it: its transform, layer or shape may have changed, or its pairs
    // are still to be tested. The others are watching their transforms and are passed over.
    bool awake : 1 = true;
    bool shapeChanged : 1 = true;  // rebuild the shape (and read the centre) at the next sync
    bool moved : 1 = true;         // placement, shape or layer changed since its pairs were tested
    bool stale : 1 = true;         // a solid's Bullet object lags behind the placement
    bool turnsFreely : 1 = false;  // the box does not depend on the rotation (a sphere)
    bool placed : 1 = false;  // has a shape and a broadphase box (a solid: is in the solid world)
    bool offCenter : 1 = false;  // the shape's centre is not the object's origin
    bool paired : 1 = false;     // is in a pair (has a list in the world's PairLists)
};
static_assert(sizeof(PlacementFlags) == 1);

inline ColliderBody& BodyOf(const btCollisionObject* object) {
    return *static_cast<ColliderBody*>(object->getUserPointer());
}
inline ColliderBody& BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The colliders of one kind, in the order they joined (a leaving one's place takes the last).
struct Space {
    Placement& PlacementOf(const ColliderBody& body) { return placements[body.slot]; }
    PlacementFlags& FlagsOf(const ColliderBody& body) { return flags[body.slot]; }
    // The placement is looked at by the next sync.
    void Wake(const ColliderBody& body) { flags[body.slot].awake = true; }
    // Brings a solid's Bullet object to its placement if it lags.
    void PushPose(const Placement& placement, btCollisionObject& object) {
        PlacementFlags& placementFlags = FlagsOf(*placement.body);
        if (placementFlags.stale) {
            object.setWorldTransform(placement.WorldTransform());
            placementFlags.stale = false;
        }
    }

    BlockList<Placement> placements;
    std::vector<PlacementFlags> flags;  // one per placement
    // GameObject::LayerChanges() at the last sync of every awake placement: while it stays, no
    // placement's layer is out of date.
    std::uint64_t layerChangesSeen = 0;
};

// The collision shapes of the colliders in the world. Colliders whose shapes have equal keys
// share one shape, as Bullet's tests only read shapes: thousands of fish volumes of one radius
// are one sphere. A shape goes with the last collider that holds it.
class ShapeLibrary {
  public:
    ShapeLibrary() = default;
    ShapeLibrary(const ShapeLibrary&) = delete;
    ShapeLibrary& operator=(const ShapeLibrary&) = delete;

    // The shape of `collider` at this world scale; empty when it has nothing to collide with.
    ShapeHandle ShapeFor(const Collider& collider, glm::vec3 lossyScale);
    // Shared shapes held now.
    std::size_t SharedCount() const { return _shared.size(); }

  private:
    friend class ShapeHandle;
    // A shared shape and the holds on it; the shape's user pointer points here.
    struct Entry {
        ShapeLibrary* library;
        SharedShapeKey key;
        std::unique_ptr<btCollisionShape> shape;
        std::size_t holders = 0;
    };
    std::map<SharedShapeKey, Entry> _shared;
};

// Solid colliders in a Bullet collision world, whose broadphase tree raycasts walk and triggers
// look up what is near them in. Triggers are not in it: a moving trigger never refiles a tree.
struct SolidWorld {
    SolidWorld(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    SolidWorld(const SolidWorld&) = delete;
    SolidWorld& operator=(const SolidWorld&) = delete;

    btNullPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btCollisionWorld world;
};

// ---- Pairs ----

// A trigger and a solid collider whose broadphase boxes overlap (or did, until its end is told).
struct Pair {
    ColliderBody* trigger = nullptr;  // nullptr: a free entry
    ColliderBody* solid = nullptr;
    std::uint32_t generation = 0;  // grows each time the entry is freed
    long testedStep = -1;
    bool ignored = false;   // same object or same rigid body: never touching
    bool near = false;      // broadphase boxes overlap
    bool touching = false;  // shapes touched at the last test
    // Each side was told OnTriggerEnter and not yet OnTriggerExit. The trigger's side is told
    // first; a hook that ends the pair in between leaves the solid's side untold.
    bool triggerTold = false;
    bool solidTold = false;

    bool Told() const { return triggerTold || solidTold; }
};

// A pair whose told state may differ from its touching state.
struct Announcement {
    std::uint32_t pair;
    std::uint32_t generation;
};

// ---- The state ----

struct PhysicsWorld::State {
    explicit State(PhysicsWorld& owner);
    ~State();

    // ---- Bodies (physics_world_sync.cpp) ----
    Space& SpaceOf(const ColliderBody& body) { return *body.space; }
    Placement& PlacementOf(const ColliderBody& body) { return SpaceOf(body).PlacementOf(body); }
    PlacementFlags& FlagsOf(const ColliderBody& body) { return SpaceOf(body).FlagsOf(body); }
    // A solid's Bullet object; nullptr for a trigger.
    btCollisionObject* ObjectOf(const ColliderBody& body) {
        return body.isTrigger ? nullptr : solidObjects.find(&body)->second.get();
    }
    // A new collider's placement, synced at the next sync.
    Placement MakePlacement(ColliderBody& body);
    // Syncs every body of the space. With `moved`, lists the bodies that moved and have pairs, and
    // clears their moved marks.
    void SyncAll(Space& space, std::vector<ColliderBody*>* moved = nullptr);
    // Brings the placement to its collider's transform, shape and layer (marking it moved if any
    // changed), and files it anew in the broadphase once it has left its broadphase box.
    // `layersChanged`: some object's layer may differ from its placement's copy.
    void Sync(Placement& placement, PlacementFlags& flags, const Transform& transform,
              bool layersChanged);
    void Refile(Placement& placement, bool force);
    // The collider has no shape any more: its pairs end and it leaves the solid world.
    void Unplace(Placement& placement, PlacementFlags& flags);

    // ---- Pairs (physics_world_contacts.cpp) ----
    // Pairs the body with every body of the other kind whose broadphase box overlaps its own:
    // a trigger looks them up in the solid world's tree, a solid looks at every trigger.
    void UpdatePairs(ColliderBody& body);
    std::vector<ColliderBody*> SolidsNear(const Placement& trigger);
    std::vector<ColliderBody*> TriggersNear(const Placement& solid);
    void CreatePair(ColliderBody& a, ColliderBody& b);
    // The body's pairs, as indices in the pair table.
    std::span<const std::uint32_t> PairsOf(const ColliderBody& body) {
        return FlagsOf(body).paired ? pairLists.Of(body) : std::span<const std::uint32_t>();
    }
    // A copy of them, to go over while pairs are freed.
    std::vector<std::uint32_t> PairsCopy(const ColliderBody& body) {
        const auto pairs = PairsOf(body);
        return {pairs.begin(), pairs.end()};
    }
    // The boxes no longer overlap: the pair goes, after its end is told if it was touching.
    void Separate(std::uint32_t index);
    void FreePair(std::uint32_t index);
    bool ShapesTouch(ColliderBody& trigger, ColliderBody& solid);
    // The Bullet object that stands for the placement's collider in a shape test, at its pose:
    // a solid's own, or for a trigger the world's trigger proxy, valid until the next call.
    btCollisionObject& ObjectFor(Placement& placement);
    void TestPairs(const std::vector<ColliderBody*>& bodies);
    void Queue(std::uint32_t index) { announcements.push_back({index, pairs[index].generation}); }
    // Tells the listeners of every queued change, in order.
    void Announce();
    // A contact ended by a collider leaving the world, to be told.
    struct Ending {
        Ref<Collider> trigger;
        Ref<Collider> solid;
        bool tellTrigger;
        bool tellSolid;
    };
    // Ends the body's pairs; what to tell (its own object only if `tellOwnObject`) is returned.
    std::vector<Ending> EndPairs(ColliderBody& body, bool tellOwnObject);
    void Tell(const std::vector<Ending>& endings);

    // ---- Hooks (physics_world_contacts.cpp) ----
    bool PairCurrent(Announcement announcement) const {
        const Pair& pair = pairs[announcement.pair];
        return pair.generation == announcement.generation && pair.trigger != nullptr;
    }
    // Runs the trigger hook on the running components of `object` while `stillDue` holds.
    template <class StillDue>
    void Tell(GameObject& object, bool enter, Collider& other, StillDue&& stillDue);
    void TellEnd(const Ref<Collider>& told, const Ref<Collider>& other);

    PhysicsWorld& world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    SolidWorld solidWorld{dispatcher, configuration};
    ShapeLibrary shapes;  // outlives the spaces, whose bodies hold its shapes
    Space solids;
    Space triggers;
    // The Bullet objects of the solids in the world (each one's user pointer is its body).
    std::unordered_map<const ColliderBody*, std::unique_ptr<btCollisionObject>> solidObjects;
    btCollisionObject triggerProxy;
    std::vector<Pair> pairs;
    PairLists pairLists;
    std::vector<std::uint32_t> freePairs;
    std::vector<Announcement> announcements;
    long step = 0;
    std::uint64_t placementsMade = 0;
    std::size_t pairTests = 0;
};

}  // namespace platform
