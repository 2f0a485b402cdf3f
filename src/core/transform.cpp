/*
 * Keeps the local position, rotation and scale as the source of truth and derives world values
 * from them on demand. A local setter that changes its field runs MarkWorldDirty, which flags the
 * transform and its subtree and tells watchers but computes nothing. Getters of world position and
 * rotation go through RefreshWorld, which brings the ancestors up to date first; the matrices lag
 * one step further, until a conversion or a child needs them. World setters convert into the
 * parent's space and hand over to the local setters, so the same flagging applies.
 */
#include "core/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "core/game_object.h"
#include "core/scene.h"

namespace platform {

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below, while 750 becomes 30.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in a float, which would
    // fall outside the range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::quat QuatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied z first, then x, then y: R = Ry * Rx * Rz.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(glm::quat rotation) {
    float y = 0.0f, x = 0.0f, z = 0.0f;
    // The x angle comes out between -90 and 90, so angles need not read back as they were set:
    // (100, 0, 0) returns as about (80, 180, 180), the same rotation.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any right axis perpendicular to it will do.
        x = glm::cross(std::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// ---- Watchers -----------------------------------------------------------------------------

void TransformWatcher::Unwatch() {
    if (_watched == nullptr) {
        return;
    }
    // Walks the links rather than the watchers, so that removing the first one rewrites the list
    // head itself, wherever Watchers() finds it.
    for (TransformWatcher** link = &_watched->Watchers(); *link != nullptr;
         link = &(*link)->_next) {
        if (*link == this) {
            *link = _next;
            break;
        }
    }
    _watched = nullptr;
    _next = nullptr;
}

Transform::~Transform() {
    // Each Unwatch takes the head off the list. This comes before the delete because the head may
    // live inside the block apart.
    while (TransformWatcher* watcher = Watchers()) {
        watcher->Unwatch();
    }
    delete ApartIfMade();
}

void Transform::Watch(TransformWatcher& watcher) const {
    watcher.Unwatch();
    // Only a change after now is news: bring the world values up to date, so that the next
    // change marks this transform again.
    RefreshWorld();
    watcher._watched = this;
    TransformWatcher*& watchers = Watchers();
    watcher._next = watchers;
    watchers = &watcher;
}

void Transform::TellWatchers() const {
    // The list is detached and each watcher unlinked before its call, so that Watching() is
    // already false inside the callback and the next watcher is known whatever happens to this
    // one.
    TransformWatcher* watcher = std::exchange(Watchers(), nullptr);
    while (watcher != nullptr) {
        TransformWatcher* next = std::exchange(watcher->_next, nullptr);
        watcher->_watched = nullptr;
        watcher->OnTransformChanged();
        watcher = next;
    }
}

// ---- Cached world values ----------------------------------------------------------------

void Transform::MarkWorldDirty() {
    if (_worldDirty) {
        return;
    }
    _worldDirty = true;
    // Also true for a tagged block without watchers; TellWatchers then finds an empty list.
    if (_watchersOrApart != nullptr) {
        TellWatchers();
    }
    // This transform may have been read since the last change while its children were not. They
    // are still dirty then, so a parent that moves and is read every frame visits its unread
    // children only once.
    if (_childrenDirty) {
        return;
    }
    for (Transform* child : _children) {
        child->MarkWorldDirty();
    }
    _childrenDirty = true;
}

void Transform::RefreshWorld() const {
    if (!_worldDirty) {
        return;
    }
    if (_parent != nullptr) {
        // Refreshes the parent as well, so its _worldRotation read below is current.
        const glm::mat4& parentMatrix = _parent->WorldMatrix();
        // This child is about to be clean, so the parent's next change has to visit its children
        // again.
        _parent->_childrenDirty = false;
        _worldPosition = glm::vec3(parentMatrix * glm::vec4(_localPosition, 1.0f));
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
    }
    _worldDirty = false;
    _matrixStale = true;
    _inverseStale = true;
    // Counted per rebuild, not per setter call.
    ++_changeCount;
}

Transform::Matrices& Transform::TheMatrices() const {
    if (Apart* apart = ApartIfMade()) {
        return apart->matrices;
    }
    auto* apart = new Apart;
    // The list head moves into the block before the tagged address overwrites the word that held
    // it.
    apart->watchers = _watchersOrApart;
    _watchersOrApart =
        reinterpret_cast<TransformWatcher*>(reinterpret_cast<std::uintptr_t>(apart) | kApartTag);
    // The new block holds identity matrices, whatever the flags said before.
    _matrixStale = true;
    _inverseStale = true;
    return apart->matrices;
}

const glm::mat4& Transform::WorldMatrix() const {
    RefreshWorld();
    Matrices& matrices = TheMatrices();
    if (_matrixStale) {
        // Translation * rotation * scale, written out: the rotation's columns scaled, then the
        // translation (the same values as the three matrix products, without them).
        glm::mat4 local = glm::mat4_cast(_localRotation);
        local[0] *= _localScale.x;
        local[1] *= _localScale.y;
        local[2] *= _localScale.z;
        local[3] = glm::vec4(_localPosition, 1.0f);
        matrices.localToWorld = _parent != nullptr ? _parent->WorldMatrix() * local : local;
        _matrixStale = false;
    }
    return matrices.localToWorld;
}

std::uint64_t Transform::ChangeCount() const {
    // A pending change is counted only by the rebuild, so without this it would go unnoticed.
    RefreshWorld();
    return _changeCount;
}

// ---- Local placement ----------------------------------------------------------------------

namespace {
// Stores `value` in `field`; true when that changed it.
template <class T>
bool Assign(T& field, T value) {
    // Exact comparison: storing an equal value keeps the cached world values and leaves watchers
    // untold.
    const bool changed = field != value;
    field = value;
    return changed;
}
}  // namespace

void Transform::SetLocalPosition(glm::vec3 position) {
    if (Assign(_localPosition, position)) {
        MarkWorldDirty();
    }
}

void Transform::SetLocalRotation(glm::quat rotation) {
    if (Assign(_localRotation, glm::normalize(rotation))) {
        MarkWorldDirty();
    }
}

void Transform::SetLocalScale(glm::vec3 scale) {
    if (Assign(_localScale, scale)) {
        MarkWorldDirty();
    }
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(_localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    if (Assign(_localRotation, QuatFromEuler(degrees))) {
        MarkWorldDirty();
    }
}

// ---- World placement ----------------------------------------------------------------------

glm::mat4 Transform::LocalToWorldMatrix() const {
    return WorldMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // Must come before the test of _inverseStale, since a rebuild in here is what sets that flag.
    const glm::mat4& world = WorldMatrix();
    Matrices& matrices = TheMatrices();
    if (_inverseStale) {
        matrices.worldToLocal = glm::inverse(world);
        _inverseStale = false;
    }
    return matrices.worldToLocal;
}

glm::vec3 Transform::Position() const {
    RefreshWorld();
    return _worldPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    // Solves world = parent * local for local: with a parent heading of 90, a world heading of 120
    // gives a local one of 30.
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies axis by axis up to the root on each call and ignores rotations between the
    // levels, so skew from a turned child under an uneven scale is lost.
    return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    // Rotation only: neither position nor scale applies, so the length is kept.
    return Rotation() * localDirection;
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    const glm::vec3 direction = worldPoint - Position();
    if (glm::length(direction) < 1e-6f) {
        return;  // no direction to look along: keep the rotation
    }
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // A cycle would make the walks up the parents endless.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw EngineError("cannot put '" + gameObject().Name() + "' under its own descendant");
    }
    // Read while the old parent still applies. This also leaves the transform clean, so that
    // MarkWorldDirty below does not return early and watchers hear of the new parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    Scene& scene = gameObject().scene();
    scene.RemoveFromParentList(gameObject());
    _parent = parent;
    MarkWorldDirty();
    if (parent != nullptr) {
        parent->_children.push_back(this);
        parent->ChildJoined();
    } else {
        scene.AddRoot(gameObject());
    }

    if (worldPositionStays) {
        // Without this block the local values stay as they are and the object jumps with its new
        // parent.
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        glm::vec3 localScale;
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 6 under a parent scale of 2 gives 3. On an axis where the parent's
            // scale is zero no local value can restore it, so 0 avoids the division.
            localScale[axis] = parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : 0.0f;
        }
        SetLocalScale(localScale);
    }
    gameObject().RefreshActivation();
}

Transform& Transform::GetChild(int index) const {
    const std::span<Transform* const> children = Children();
    return *At(children, index);
}

Transform* Transform::Find(std::string_view name) const {
    const auto found = std::find_if(_children.begin(), _children.end(), [&](Transform* child) {
        return child->gameObject().Name() == name;
    });
    return found != _children.end() ? *found : nullptr;
}

int Transform::SiblingIndex() const {
    // A linear search by address, shared by child lists and the scene's roots, whose elements
    // reach their transform differently; -1 when the list lacks this transform.
    auto indexIn = [this](const auto& list, auto&& transformOf) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (&transformOf(list[i]) == this) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    if (_parent != nullptr) {
        return indexIn(_parent->_children, [](Transform* child) -> Transform& { return *child; });
    }
    return indexIn(gameObject().scene().Roots(),
                   [](GameObject* root) -> Transform& { return root->transform(); });
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform itself, so it counts as its own child.
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
