// Measures how fast the object that carries it moves and turns, from the change of its world
// position and heading between two successive frames. Fish read Velocity to pace their swimming
// animation.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/component.h"

namespace platform {
class GameClock;
}  // namespace platform

class TransformVelocity : public platform::Component {
  public:
    // The last measured world velocity; zero until the second update. [Units: world units/s]
    glm::vec3 Velocity() const { return _velocity; }
    // The last measured rate of turn: only y (about the vertical axis, positive as the heading
    // grows) is measured; x and z stay 0. [Units: degrees/s]
    glm::vec3 AngularVelocity() const { return _angularVelocity; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    std::optional<glm::vec3> _previousPosition;  // world position at the previous update
    // World heading there (the Euler y), degrees 0 to 360. Only the heading is kept: the full
    // Euler angles cost two more inverse trigonometric calls a frame and nothing reads them.
    std::optional<float> _previousHeading;
    glm::quat _previousRotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation that gave the heading
    std::uint64_t _previousChanges = 0;  // the transform's ChangeCount at the previous update
    const platform::GameClock* _clock = nullptr;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
};
