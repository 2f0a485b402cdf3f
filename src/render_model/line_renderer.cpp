/*
 * Keeps the point list of a line and turns its points into world coordinates for drawing; single
 * points are read and written through At, which checks the index.
 */
#include "render_model/line_renderer.h"

#include <string>

#include "core/errors.h"
#include "core/game_object.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        // Checked before the cast below, which would turn -1 into a huge size.
        throw EngineError("line of '" + gameObject().Name() + "': point count " +
                          std::to_string(count) + " is negative; expected 0 or more");
    }
    _positions.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return At(_positions, index);
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    At(_positions, index) = position;
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
    _positions.assign(positions.begin(), positions.end());
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    const glm::vec3 position = At(_positions, index);
    // World-space points ignore the object's transform, so moving the object leaves them in place.
    return useWorldSpace ? position : transform().TransformPoint(position);
}

}  // namespace platform
