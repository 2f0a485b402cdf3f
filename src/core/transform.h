// The placement of a scene object: local position, rotation and scale relative to its parent,
// world getters and setters, and the object hierarchy (parent and ordered children).
//
// Axes: x right, y up, z forward. A heading (Euler y) of 0 faces +z and grows towards +x.
// Euler angles are in degrees, each from 0 to 360, applied z first, then x, then y.
// World values are cached and rebuilt lazily after a local change here or in an ancestor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "core/compact_list.h"
#include "core/object.h"

namespace platform {

class GameObject;
class Transform;

// Told once of the next change of a transform's world placement (its own local values, an
// ancestor's, a new parent) or of its object's layer, after which it watches nothing until it is
// given to Transform::Watch again. So something that only reacts to moves costs nothing while
// its object stands still.
class TransformWatcher {
  public:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

    bool Watching() const { return _watched != nullptr; }
    void Unwatch();

  protected:
    ~TransformWatcher() { Unwatch(); }

  private:
    friend class Transform;
    // Runs inside the change: it must not change transforms.
    virtual void OnTransformChanged() = 0;

    const Transform* _watched = nullptr;
    TransformWatcher* _next = nullptr;  // the next watcher of the same transform
};

class Transform final : public Object {
  public:
    // Made by its object, with whose handles its own live and die.
    explicit Transform(PartOf object) : Object(object) {}
    ~Transform();

    // The object this transform lives in (defined in game_object.h).
    GameObject& gameObject() const;

    // ---- Local placement (relative to the parent) ----
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    // ---- World placement ----
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // World scale as far as a scale vector can express it.
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    // ---- Directions and conversions ----
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    // Turns the object so that its forward axis points at the world point (unchanged when the
    // point is its own position).
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});

    // ---- Hierarchy ----
    Transform* Parent() const { return _parent; }
    // Moves the object under `parent` (nullptr: a root), by default keeping its world placement.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Throws IndexOutOfRangeError outside [0, ChildCount()).
    Transform& GetChild(int index) const;
    std::span<Transform* const> Children() const { return _children.span(); }
    // The first direct child with this name, or nullptr.
    Transform* Find(std::string_view name) const;
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    // ---- Change tracking ----
    // Grows whenever the world placement may have changed since it was last read, whether
    // through this transform's local values, an ancestor's, or a new parent. Systems keep the
    // value they last saw and skip the object while it is unchanged. Reading it brings the
    // cached world values up to date; several changes between two reads count once.
    std::uint64_t ChangeCount() const;
    // Tells `watcher` of the next change (see TransformWatcher), leaving what it watched before.
    void Watch(TransformWatcher& watcher) const;

  private:
    friend class Scene;
    friend class GameObject;
    friend class TransformWatcher;

    // Flags this transform and its descendants for a rebuild of their world values. A dirty
    // transform always has dirty descendants, so already dirty subtrees are skipped.
    // Called by whoever adds a child: the new child may be up to date.
    void ChildJoined() { _childrenDirty = false; }
    void MarkWorldDirty();
    // Tells every watcher once and forgets them.
    void TellWatchers() const;
    // Rebuilds the cached world position and rotation (ancestors first) if they are out of
    // date. The matrices follow only when asked for: most readers never need them.
    void RefreshWorld() const;
    // The local-to-world matrix, rebuilt if out of date.
    const glm::mat4& WorldMatrix() const;

    struct Matrices {
        glm::mat4 localToWorld{1.0f};  // valid while !_worldDirty && !_matrixStale
        glm::mat4 worldToLocal{1.0f};  // valid while !_worldDirty && !_inverseStale
    };
    // The matrices with the watchers' list, made when the matrices are first asked for.
    struct Apart {
        Matrices matrices;
        TransformWatcher* watchers = nullptr;
        static void* operator new(std::size_t size) { return slab::Allocate(size); }
        static void operator delete(void* memory, std::size_t size) { slab::Free(memory, size); }
    };
    static constexpr std::uintptr_t kApartTag = 1;
    static_assert(alignof(TransformWatcher) > kApartTag, "a watcher's address has the tag clear");
    Apart* ApartIfMade() const {
        const auto word = reinterpret_cast<std::uintptr_t>(_watchersOrApart);
        return (word & kApartTag) != 0 ? reinterpret_cast<Apart*>(word & ~kApartTag) : nullptr;
    }
    Matrices& TheMatrices() const;
    // The head of the watchers' list, wherever it lives.
    TransformWatcher*& Watchers() const {
        Apart* apart = ApartIfMade();
        return apart != nullptr ? apart->watchers : _watchersOrApart;
    }

    // What every frame reads comes first, so that it shares the fewest cache lines: the flags
    // (bits in the padding after Object's fields), the world values and the change count in the
    // first 64 bytes, then the parent and the local values. The world scale is not kept: few
    // read it (colliders that moved), and it is the product of the local scales up the
    // hierarchy. The matrices, read only by conversions and children, live apart and are made
    // when first asked for. The transform keeps no pointer to its object: it lives inside it, at
    // the same place in every object.
    mutable bool _worldDirty : 1 = true;
    mutable bool _matrixStale : 1 = true;   // the local-to-world matrix lags the world values
    mutable bool _inverseStale : 1 = true;  // the world-to-local matrix lags the local-to-world one
    // Every child is dirty (so every descendant is): marking need not visit them again. Cleared
    // when a child refreshes or joins.
    mutable bool _childrenDirty : 1 = false;
    // World values derived from the local ones and the parent's; valid while !_worldDirty.
    // Filled in by const getters, hence mutable (transforms are used from one thread only).
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t _changeCount = 0;
    // Set directly by the scene when it creates a child: a new transform starts dirty.
    Transform* _parent = nullptr;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // The first of the watchers told at the next change, or (tagged) the block apart: a
    // transform whose matrices nobody asked for reads no block apart when it changes.
    mutable TransformWatcher* _watchersOrApart = nullptr;
    CompactList<Transform> _children;
};

// ---- Rotation helpers shared by transforms and tweens ----

// No rotation. (A value-initialised glm::quat is all zeros, not this.)
inline const glm::quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees (z, then x, then y).
glm::quat QuatFromEuler(glm::vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
glm::vec3 EulerFromQuat(glm::quat rotation);
// Rotation whose forward axis is `forward` and whose up axis leans towards `up`; identity for a
// zero direction.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
// An angle in degrees brought into [0, 360).
float WrapDegrees(float degrees);

}  // namespace platform
