// A rigid body: makes its object fall under the physics world's gravity, or drift at a set
// velocity, in fixed steps. No collision response: bodies pass through colliders.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "core/component.h"

namespace platform {

class Rigidbody final : public Component {
  public:
    // ---- Motion ----
    // A kinematic body is moved only through its transform; becoming kinematic zeroes the
    // velocity. False by default.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    // Whether gravity accelerates a body that is not kinematic. True by default.
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    // World velocity of a body that is not kinematic. [Units: world units per second]
    glm::vec3 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec3 velocity) { _velocity = velocity; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    // The flags and the list index share one word, so that a body is 64 bytes.
    bool _isKinematic : 1 = false;
    bool _useGravity : 1 = true;
    bool _enabledHook : 1 = false;  // between OnEnable and OnDisable
    bool _moving : 1 = false;       // in the world's list of moving bodies
    std::uint32_t _slot : 28 = 0;   // index in that list
    glm::vec3 _velocity{0.0f};
};

}  // namespace platform
