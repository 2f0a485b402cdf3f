// Measures how fast the object that carries it moves and turns, from the change of its world
// position and heading between two successive frames. Fish read Velocity to pace their swimming
// animation.
#pragma once

#include <limits>

#include <glm/vec3.hpp>

#include "core/component.h"

class TransformVelocity : public platform::Component {
  public:
    // The last measured world velocity; zero until the second update. [Units: world units/s]
    glm::vec3 Velocity() const { return _velocity; }
    // The last measured rate of turn: only y (about the vertical axis, positive as the heading
    // grows) is measured; x and z stay 0. [Units: degrees/s]
    glm::vec3 AngularVelocity() const { return {0.0f, _angularVelocityY, 0.0f}; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    // What the last update recorded: world position and the direction of the forward direction's
    // x and z as a diamond angle (see transform_velocity.cpp; NaN: nothing recorded yet). An
    // update that finds both as recorded has nothing to measure, whatever else changed; only a
    // turn costs trigonometry.
    glm::vec3 _previousPosition{0.0f};
    float _previousDirection = std::numeric_limits<float>::quiet_NaN();
    glm::vec3 _velocity{0.0f};
    float _angularVelocityY = 0.0f;
};
