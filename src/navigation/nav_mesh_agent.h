// A component that moves its object over the navigation mesh to a destination at a set speed.
// Each frame it takes a straight step along its path's corners (no crowd, no avoidance), sets the
// object's world position on the mesh surface and, optionally, turns it to face the motion.
//
// Rules:
// - Placement: the agent puts itself on the mesh point nearest to the object's position (within
//   NavMesh::kDefaultSearchHalfExtents) when enabled, and again when it finds the mesh rebuilt or
//   the object moved by something else (a SetPosition, a tween, a new parent): it looks each
//   frame while it moves, and when given a destination. With no mesh point that near it is off
//   the mesh. A standing agent (no path, or arrived) leaves its object to others.
// - Paths are computed at once by SetDestination: nothing is ever pending. Moving the object or
//   rebuilding the mesh plans the path again from the new place to the same destination.
// - Arrival: the agent stops once RemainingDistance() <= StoppingDistance(); it keeps its path
//   (HasPath() stays true) until ResetPath, Warp, a new destination or being disabled.
// - A disabled agent (or one on an inactive object) never touches its object and drops its path.
#pragma once

#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/component.h"
#include "navigation/agent_settings.h"
#include "navigation/nav_mesh.h"

namespace platform {

class NavMeshAgent : public Component {
  public:
    ~NavMeshAgent() override;

    // ---- Movement settings ----
    // [Units: world units per second; Limit: >= 0, lower values are taken as 0]
    float Speed() const { return _settings->speed; }
    void SetSpeed(float speed);
    // How fast the heading turns towards the motion. [Units: degrees per second; Limit: >= 0]
    float AngularSpeed() const { return _settings->angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    // The agent's size, for the game's own distance tests; movement ignores it (the mesh is
    // already eroded by the build's agent radius). [Units: world units; Limit: >= 0]
    float Radius() const { return _settings->radius; }
    void SetRadius(float radius);
    // The agent stops this far (along the path) before its path's end.
    // [Units: world units; Limit: >= 0]
    float StoppingDistance() const { return _settings->stoppingDistance; }
    void SetStoppingDistance(float distance);
    // Whether the agent turns its object to face its motion (heading only). On by default.
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    // ---- Destination and path ----
    // Plans a path from the agent to the mesh point nearest to `target`. True for a complete
    // path, and for a partial one (the target cannot be reached: the path ends at the reachable
    // point nearest to it). False, with the old path dropped, when the agent is disabled or off
    // the mesh, or no mesh point lies near `target`.
    bool SetDestination(glm::vec3 target);
    // The end of the current path; the agent's own position when it has none.
    glm::vec3 Destination() const;
    bool HasPath() const { return _path.status != NavMeshPathStatus::Invalid; }
    NavMeshPathStatus PathStatus() const { return _path.status; }
    // Always false: paths never wait to be computed.
    bool PathPending() const { return false; }
    // Distance left along the path; 0 without one. [Units: world units]
    float RemainingDistance() const {
        const std::size_t count = _path.corners.size();
        if (!HasPath() || _nextCorner >= count) {
            return 0.0f;
        }
        const float toNextCorner = glm::distance(_position, _path.corners[_nextCorner]);
        // Heading for the end (most paths are straight): nothing after it.
        return _nextCorner + 1u == count ? toNextCorner : toNextCorner + LengthFrom(_nextCorner);
    }
    // Has a path and RemainingDistance() <= StoppingDistance().
    bool HasArrived() const;
    void ResetPath();
    // The path being followed (NavMesh::CalculateSurfacePath), from where it was planned.
    const NavMeshPath& Path() const { return _path; }

    // ---- Placement ----
    // Whether the agent found the mesh when it last placed itself.
    bool IsOnNavMesh() const { return _onMesh; }
    // Moves the agent and its object at once to the mesh point nearest to `position` and drops
    // the path. False, leaving everything as it was, when no mesh point lies near.
    bool Warp(glm::vec3 position);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    // Places the agent anew when the mesh was rebuilt or something else moved the object,
    // planning again to the same destination.
    void Synchronize();
    // Sets _moving and pauses the per-frame update while at rest.
    void SetMoving(bool moving);
    // Places the agent on the mesh point nearest to the object's position; false when none.
    bool PlaceFromObject();
    // Plans from the agent's position to `_target`; the path is dropped when there is none.
    void Plan();
    // Moves along the corners by `distance` at most.
    void Advance(float distance);
    // Path length from corner `index` to the end. [Units: world units]
    float LengthFrom(std::size_t index) const;
    void WriteToObject();
    // Remembers the object's placement as the agent's own, to notice moves made by others.
    void RememberObject(const Transform& placement);
    bool ObjectMovedElsewhere() const;
    // The rare cases of those, with the tables apart.
    void RememberPositionApart(glm::vec3 localPosition);
    bool MovedFromPositionApart(glm::vec3 localPosition) const;
    // Whether the object's local rotation is still the one kept apart.
    bool StillRotationApart(glm::quat localRotation) const;
    void RememberRotation(glm::quat localRotation);
    // Drops what the agent keeps apart.
    void ForgetWrittenApart();
    // Heads for corner `index` of the path (none past its end), taking the heading of the
    // segment to it as the one to turn to.
    void HeadFor(std::size_t index);
    // Takes the heading of the segment to the next corner as the one to turn to.
    void AimAtNextCorner();
    // Turns the object towards that heading, by AngularSpeed() at most.
    void Turn(float deltaTime);

    // The engine's mesh and the settings, shared with every agent of equal settings.
    NavMesh& Mesh() const { return *_settings->mesh; }
    // Changes the settings through `change` (the agent then shares the copy of the new ones).
    template <class Change>
    void ChangeSettings(Change&& change) {
        AgentSettings values = *_settings;
        change(values);
        _settings.Set(values);
    }

    // The heading to turn to. A heading is a turn about the vertical axis, so its rotation has
    // zero x and z parts: only w and y are kept, with the signs of those zeros.
    glm::quat Facing() const;
    void SetFacing(glm::quat facing);

    // Read every frame, in the component's first cache lines (which the update dispatch asks
    // for): the settings, where the agent and its object are, the path, whose corners a straight
    // path keeps inline, and the flags, which fill the path's tail padding; then what turning
    // reads.
    SharedAgentSettings _settings{AgentSettings{}};  // the mesh is set when created
    // The object's parent as the agent last left it (see _positionApart for the rest).
    const Transform* _writtenParent = nullptr;
    std::uint32_t _meshVersion = 0;  // NavMesh::Version() when last placed
    glm::vec3 _position{0.0f};       // on the mesh surface [Units: world units]
    [[no_unique_address]] NavMeshPath _path;
    bool _moving : 1 = false;  // has a path and has not arrived
    bool _onMesh : 1 = false;
    bool _updateRotation : 1 = true;
    // Turning: whether the object faces the current segment's heading (as long as its rotation
    // is still the one the agent wrote).
    bool _turned : 1 = true;
    bool _active : 1 = false;  // between the enable and disable hooks
    bool _facingXNegative : 1 = false;
    bool _facingZNegative : 1 = false;
    // The local position the agent last left its object at is `_position` (what it writes at
    // the root or under parents without a turn or scale), or else kept in a table apart.
    bool _positionApart : 1 = false;
    // The local rotation the agent last left its object at, once turned: a turn about the
    // vertical (w and y below, zero x and z), or else kept in a table apart.
    bool _rotationApart : 1 = false;
    // Index in _path.corners the agent is heading for (a path has at most a few hundred).
    std::uint16_t _nextCorner = 0;
    float _facingW = 1.0f;
    float _facingY = 0.0f;
    float _writtenW = 1.0f;
    float _writtenY = 0.0f;

    // Read only by the game and when planning.
    glm::vec3 _target{0.0f};  // as given to SetDestination
};

}  // namespace platform
