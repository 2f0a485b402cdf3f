#include "navigation/nav_mesh_agent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/engine_core.h"

namespace platform {

namespace {

// Rounding allowed when comparing the distance left with the stopping distance.
// [Units: world units]
constexpr float kArrivalTolerance = 1e-4f;
// Turns smaller than this are not made. [Units: degrees]
constexpr float kFacingTolerance = 0.01f;
// Horizontal steps shorter than this give no heading. [Units: world units]
constexpr float kMinHeadingLength = 1e-4f;
// Headings whose rotations have a dot product above this are the same.
constexpr float kSameHeading = 0.999999f;

// Deepest chain of parents that LocalPositionFor handles.
constexpr int kMaxAncestors = 8;

// The local position that puts `object` at `world`: the inverse of each ancestor's translation,
// rotation and scale applied from the root down. Exact for such placements, and several times
// cheaper than Transform::SetPosition's inverse of the world matrix, which moving agents would
// pay every frame. Nothing when an ancestor has a zero scale or the chain is too deep.
std::optional<glm::vec3> LocalPositionFor(const Transform& object, glm::vec3 world) {
    std::array<const Transform*, kMaxAncestors> ancestors;
    int count = 0;
    for (const Transform* at = object.Parent(); at != nullptr; at = at->Parent()) {
        if (count == kMaxAncestors) {
            return std::nullopt;
        }
        ancestors[count++] = at;
    }
    glm::vec3 point = world;
    for (int i = count - 1; i >= 0; --i) {
        const Transform& ancestor = *ancestors[i];
        const glm::vec3 scale = ancestor.LocalScale();
        if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
            return std::nullopt;
        }
        point =
            (glm::conjugate(ancestor.LocalRotation()) * (point - ancestor.LocalPosition())) / scale;
    }
    return point;
}

// The local positions and rotations agents left their objects at, for the few agents whose own
// fields cannot tell them (an object under a turned or scaled parent, one the agent did not move,
// or one tilted by something else). Agents are used on one thread. Never freed, so that agents
// that outlive the program's other statics can still let go.
std::unordered_map<const NavMeshAgent*, glm::vec3>& PositionsApart() {
    static auto* positions = new std::unordered_map<const NavMeshAgent*, glm::vec3>();
    return *positions;
}
std::unordered_map<const NavMeshAgent*, glm::quat>& RotationsApart() {
    static auto* rotations = new std::unordered_map<const NavMeshAgent*, glm::quat>();
    return *rotations;
}

float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    ForgetWrittenApart();
}

// ---- Settings -----------------------------------------------------------------------------

void NavMeshAgent::SetSpeed(float speed) {
    ChangeSettings([&](AgentSettings& values) { values.speed = NonNegative(speed); });
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    ChangeSettings(
        [&](AgentSettings& values) { values.angularSpeed = NonNegative(degreesPerSecond); });
}

void NavMeshAgent::SetRadius(float radius) {
    ChangeSettings([&](AgentSettings& values) { values.radius = NonNegative(radius); });
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    ChangeSettings([&](AgentSettings& values) { values.stoppingDistance = NonNegative(distance); });
    SetMoving(HasPath() && !HasArrived());
}

// ---- Destination and path -----------------------------------------------------------------

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!_active) {
        ResetPath();
        return false;
    }
    Synchronize();
    _target = target;
    Plan();
    return HasPath();
}

glm::vec3 NavMeshAgent::Destination() const {
    return HasPath() ? _path.corners.back() : _position;
}

bool NavMeshAgent::HasArrived() const {
    return HasPath() && RemainingDistance() <= _settings->stoppingDistance + kArrivalTolerance;
}

void NavMeshAgent::ResetPath() {
    SetMoving(false);
    _path.status = NavMeshPathStatus::Invalid;
    _path.corners.clear();
    _nextCorner = 0;
}

// ---- Placement ----------------------------------------------------------------------------

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!_active) {
        return false;
    }
    const auto hit = Mesh().FindNearest(position);
    if (!hit) {
        return false;
    }
    ResetPath();
    _meshVersion = Mesh().Version();
    _onMesh = true;
    _position = hit->position;
    WriteToObject();
    return true;
}

// ---- Hooks --------------------------------------------------------------------------------

void NavMeshAgent::OnCreate() {
    MarkUpdatesReadTransform();
    ChangeSettings([&](AgentSettings& values) { values.mesh = &engineCore().Service<NavMesh>(); });
    SetMoving(false);
}

void NavMeshAgent::OnEnable() {
    _active = true;
    PlaceFromObject();
}

void NavMeshAgent::OnDisable() {
    _active = false;
    _onMesh = false;
    ResetPath();
    ForgetWrittenApart();  // remembered anew when enabled
}

void NavMeshAgent::OnUpdate() {
    if (!_moving) {
        return;
    }
    Synchronize();
    const AgentSettings& settings = *_settings;
    if (!_moving || settings.speed == 0.0f) {
        return;
    }
    const float deltaTime = settings.mesh->Engine().Clock().DeltaTime();
    // A step that ends within rounding of the stop goes exactly there.
    const float left = RemainingDistance() - settings.stoppingDistance;
    const float step = settings.speed * deltaTime;
    Advance(step >= left - kArrivalTolerance ? left : step);
    SetMoving(!HasArrived());
    WriteToObject();
    if (_updateRotation) {
        Turn(deltaTime);
    }
}

// ---- Movement -----------------------------------------------------------------------------

void NavMeshAgent::SetMoving(bool moving) {
    _moving = moving;
    SetUpdatesPaused(!moving);  // at rest the agent has nothing to do each frame
}

void NavMeshAgent::Synchronize() {
    if (_meshVersion == Mesh().Version() && !ObjectMovedElsewhere()) {
        return;
    }
    const bool hadPath = HasPath();
    if (PlaceFromObject() && hadPath) {
        Plan();
    } else {
        ResetPath();
    }
}

bool NavMeshAgent::PlaceFromObject() {
    _meshVersion = Mesh().Version();
    const auto hit = Mesh().FindNearest(transform().Position());
    _onMesh = hit.has_value();
    if (!_onMesh) {
        RememberObject(transform());  // look again once the object moves or the mesh changes
        return false;
    }
    _position = hit->position;
    WriteToObject();
    return true;
}

void NavMeshAgent::Plan() {
    if (!_onMesh || !Mesh().CalculateSurfacePath(_position, _target, _path)) {
        ResetPath();
        return;
    }
    // The first corner is where the agent stands.
    HeadFor(std::min<std::size_t>(1, _path.corners.size()));
    _turned = false;  // look again at the object's rotation
    SetMoving(!HasArrived());
}

void NavMeshAgent::Advance(float distance) {
    while (distance > 0.0f && _nextCorner < _path.corners.size()) {
        const glm::vec3 corner = _path.corners[_nextCorner];
        const float toCorner = glm::distance(_position, corner);
        if (toCorner > distance) {
            _position += (corner - _position) * (distance / toCorner);
            return;
        }
        _position = corner;
        distance -= toCorner;
        HeadFor(_nextCorner + 1);
    }
}

void NavMeshAgent::HeadFor(std::size_t index) {
    _nextCorner = static_cast<std::uint16_t>(index);
    AimAtNextCorner();
}

float NavMeshAgent::LengthFrom(std::size_t index) const {
    float length = 0.0f;
    for (std::size_t i = index + 1; i < _path.corners.size(); ++i) {
        length += glm::distance(_path.corners[i - 1], _path.corners[i]);
    }
    return length;
}

void NavMeshAgent::WriteToObject() {
    Transform& placement = transform();
    if (const auto local = LocalPositionFor(placement, _position)) {
        placement.SetLocalPosition(*local);
    } else {
        placement.SetPosition(_position);
    }
    RememberObject(placement);
}

void NavMeshAgent::RememberObject(const Transform& placement) {
    _writtenParent = placement.Parent();
    // `_position` changes only just before the agent writes its object again.
    const glm::vec3 localPosition = placement.LocalPosition();
    if (localPosition != _position || _positionApart) {
        RememberPositionApart(localPosition);
    }
}

void NavMeshAgent::RememberPositionApart(glm::vec3 localPosition) {
    const bool apart = localPosition != _position;
    if (apart) {
        PositionsApart().insert_or_assign(this, localPosition);
    } else {
        PositionsApart().erase(this);
    }
    _positionApart = apart;
}

bool NavMeshAgent::ObjectMovedElsewhere() const {
    const Transform& placement = transform();
    if (placement.Parent() != _writtenParent) {
        return true;
    }
    const glm::vec3 localPosition = placement.LocalPosition();
    return _positionApart ? MovedFromPositionApart(localPosition) : localPosition != _position;
}

bool NavMeshAgent::MovedFromPositionApart(glm::vec3 localPosition) const {
    return localPosition != PositionsApart().find(this)->second;
}

bool NavMeshAgent::StillRotationApart(glm::quat localRotation) const {
    return localRotation == RotationsApart().find(this)->second;
}

void NavMeshAgent::RememberRotation(glm::quat localRotation) {
    const bool apart = localRotation.x != 0.0f || localRotation.z != 0.0f;
    if (apart) {
        RotationsApart().insert_or_assign(this, localRotation);
    } else {
        if (_rotationApart) {
            RotationsApart().erase(this);
        }
        _writtenW = localRotation.w;
        _writtenY = localRotation.y;
    }
    _rotationApart = apart;
}

void NavMeshAgent::ForgetWrittenApart() {
    if (_positionApart) {
        PositionsApart().erase(this);
        _positionApart = false;
    }
    if (_rotationApart) {
        RotationsApart().erase(this);
        _rotationApart = false;
    }
}

void NavMeshAgent::AimAtNextCorner() {
    if (_nextCorner >= _path.corners.size()) {
        return;
    }
    const glm::vec3 ahead = _path.corners[_nextCorner] - _position;
    const glm::vec3 heading(ahead.x, 0.0f, ahead.z);
    if (glm::length(heading) < kMinHeadingLength) {
        return;  // straight up or down: keep the heading
    }
    const glm::quat facing = LookRotation(heading);
    if (std::abs(glm::dot(facing, Facing())) < kSameHeading) {
        SetFacing(facing);
        _turned = false;
    }
}

void NavMeshAgent::Turn(float deltaTime) {
    Transform& placement = transform();
    if (_turned) {
        const glm::quat local = placement.LocalRotation();
        if (_rotationApart ? StillRotationApart(local)
                           : local.w == _writtenW && local.y == _writtenY && local.x == 0.0f &&
                                 local.z == 0.0f) {
            return;
        }
    }
    const glm::quat current = placement.Rotation();
    const glm::quat facing = Facing();
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, facing)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    const float step = _settings->angularSpeed * deltaTime;
    _turned = step >= angle;
    if (angle >= kFacingTolerance) {
        placement.SetRotation(_turned ? facing : glm::slerp(current, facing, step / angle));
    }
    if (_turned) {  // looked at only once turned, so remembered only then
        RememberRotation(placement.LocalRotation());
    }
}

glm::quat NavMeshAgent::Facing() const {
    return {_facingW, std::copysign(0.0f, _facingXNegative ? -1.0f : 1.0f), _facingY,
            std::copysign(0.0f, _facingZNegative ? -1.0f : 1.0f)};
}

void NavMeshAgent::SetFacing(glm::quat facing) {
    _facingW = facing.w;
    _facingY = facing.y;
    _facingXNegative = std::signbit(facing.x);
    _facingZNegative = std::signbit(facing.z);
}

}  // namespace platform
