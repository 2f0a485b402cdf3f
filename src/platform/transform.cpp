/*
 * Stores each object's position, rotation and scale relative to its parent and works out world
 * values on demand by recursing up the chain. Nothing in world space is cached, so moving a parent
 * shows at once in its descendants, and a query costs more the deeper the object sits. World
 * setters convert the value into the parent's space and store the local part. SetParent relinks
 * the hierarchy, restores the world placement if asked, and then refreshes the object's
 * activation.
 */
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace platform {

// Brings an angle into 0 up to but not including 360: -30 becomes 330 and 725 becomes 5. A tiny
// negative angle can round to exactly 360 when 360 is added, which the last line turns into 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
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
    // The extraction order has to match the Y, X, Z product in QuatFromEuler, or angles would not
    // survive a round trip.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

// Builds a rotation that turns +Z to forward, with +Y as near to up as possible. The three
// perpendicular axes become the matrix columns. A forward of almost no length gives the identity.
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

void Transform::SetLocalRotation(glm::quat rotation) {
    _localRotation = glm::normalize(rotation);
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(_localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    _localRotation = QuatFromEuler(degrees);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // Read from right to left: a point is scaled, then rotated, then moved, and only then taken
    // through the parent's matrix.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                      glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
    return _parent != nullptr ? glm::normalize(_parent->Rotation() * _localRotation)
                              : _localRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's part is undone from the left. With a
    // parent turned 90 degrees about Y, a wanted 120 is stored as 30.
    _localRotation = _parent != nullptr
                         ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation)
                         : glm::normalize(rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// Multiplies the scales axis by axis and ignores rotations between levels, so it is approximate
// under a turned parent with uneven scale.
glm::vec3 Transform::LossyScale() const {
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
    // Only rotation applies, so scale and position leave the direction's length unchanged.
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
    // A cycle would make every walk up the parents endless. IsChildOf runs from the proposed
    // parent upwards, looking for this transform.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw EngineError("cannot put '" + _gameObject->Name() + "' under its own descendant");
    }
    // World values must be read before relinking, since they are computed through _parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    Scene& scene = _gameObject->scene();
    scene.RemoveFromParentList(*_gameObject);
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
    } else {
        scene.AddRoot(*_gameObject);
    }

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Divides out the new parent's scale: a world scale of 2 under a parent of 4 is stored
            // as 0.5. An axis the parent flattens to 0 gets 0 instead of a division by zero.
            _localScale[axis] = parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : 0.0f;
        }
    }
    // The new parent may differ in activation. This comes last so that hooks see the finished
    // links and placement.
    _gameObject->RefreshActivation();
}

Transform& Transform::GetChild(int index) const {
    return *At(_children, index);
}

Transform* Transform::Find(std::string_view name) const {
    // Looks at direct children only, and the first match wins when names repeat.
    const auto found = std::find_if(_children.begin(), _children.end(), [&](Transform* child) {
        return child->_gameObject->Name() == name;
    });
    return found != _children.end() ? *found : nullptr;
}

int Transform::SiblingIndex() const {
    // Compares addresses, not names, and gives -1 if the list does not hold this transform.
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
    return indexIn(_gameObject->scene().Roots(),
                   [](GameObject* root) -> Transform& { return root->transform(); });
}

// Counts a transform as a child of itself, because the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
