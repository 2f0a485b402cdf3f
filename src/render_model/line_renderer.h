// A line drawn through a list of points as a band of even width (the drawn cut, the fishing
// line). Points are world coordinates when useWorldSpace is set (the default), else the object's
// local coordinates. Drawn while enabled on an active object.
#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/component.h"

namespace platform {

class LineRenderer : public Component {
  public:
    // ---- Look ----
    bool useWorldSpace = true;
    // [Units: world units; Limit: >= 0]
    float width = 0.05f;
    // Red, green, blue, alpha. [Limit: 0 to 1 each]
    glm::vec4 color{1.0f};
    // How far the middle of each segment hangs below the straight line between its ends, as a
    // slack line does; drawn only, the points stay as set. [Units: world units; Limit: >= 0]
    float sag = 0.0f;

    // ---- Points ----
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Shortens the list or lengthens it with points at the origin. Throws EngineError for a
    // negative count. Keeps the storage, so a line redrawn every frame allocates nothing.
    void SetPositionCount(int count);
    // Throw IndexOutOfRangeError outside [0, PositionCount()).
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, glm::vec3 position);
    // Replaces every point; the count becomes the number given.
    void SetPositions(std::span<const glm::vec3> positions);
    std::span<const glm::vec3> Positions() const { return _positions; }

    // ---- For drawing ----
    // Point `index` in world coordinates, whatever the space. Throws IndexOutOfRangeError.
    glm::vec3 WorldPosition(int index) const;

  private:
    std::vector<glm::vec3> _positions;
};

}  // namespace platform
