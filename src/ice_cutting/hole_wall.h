// The walls of the cut holes: the ice's thickness seen from within a hole, a band along the cut
// piece's outline (the hole's edge as drawn: the renderer lays the piece's mask onto the ice
// under it) from the ice's surface down, the water showing below it, its inside lit as seen from
// within the hole. Made when a cut completes, beside the piece (which stays as it is); drawn
// only: no collider, nothing the game reads.
#pragma once

#include <glm/vec4.hpp>

#include "core/component.h"
#include "core/event.h"

namespace platform {
class GameObject;
}  // namespace platform

class HoleWalls : public platform::Component {
  public:
    // ---- Look ---- [Units: world units]
    // Height of the ice's surface, where the walls start: the ice field's face.
    static constexpr float kIceSurfaceHeight = 0.0f;
    // How far a wall reaches down from the hole's edge: the ice's thickness as drawn.
    static constexpr float kThickness = 0.3f;
    // Colours of the ice's edge at the surface and at the wall's foot (red, green, blue, alpha).
    static constexpr glm::vec4 kTopColor{0.86f, 0.95f, 1.0f, 1.0f};
    static constexpr glm::vec4 kBottomColor{0.3f, 0.55f, 0.72f, 1.0f};

    // Adds a "HoleWall" child under this object for the cut piece whose "Center" marker is
    // `center`: its top face's outline, from the ice's surface down by kThickness, facing into
    // the hole. Nothing for a piece without its top part.
    void AddWall(const platform::GameObject& center);

  protected:
    // Listens for completed cuts: each gets its wall.
    void OnCreate() override;
    void OnDestroy() override;

  private:
    platform::Connection _iceCutComplete;
};
