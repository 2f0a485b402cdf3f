// Paces footsteps by the distance walked: one step every stride of ground covered.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

class FootstepPacer {
  public:
    // Ground covered between two footsteps. [Units: world units]
    static constexpr float kStride = 0.8f;
    // A move longer than this in one frame is a jump (a restart, a placement), not a walk.
    // [Units: world units]
    static constexpr float kLongestStep = 1.0f;

    // The character is at `position` this frame; `walking` is false while it fishes or cuts.
    // Returns the footstep due now (0, 1, 2, ... in turn), if any.
    std::optional<int> Advance(glm::vec3 position, bool walking);

  private:
    std::optional<glm::vec3> _last;
    float _covered = 0.0f;  // since the last footstep [Units: world units]
    int _steps = 0;
};
