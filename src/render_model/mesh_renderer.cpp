/*
 * Looks the MeshFilter up on each call, so a replaced mesh shows without notice.
 */
#include "render_model/mesh_renderer.h"

#include "core/game_object.h"

namespace platform {

const Mesh* MeshRenderer::DrawnMesh() const {
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    return filter != nullptr ? filter->mesh.Get() : nullptr;
}

}  // namespace platform
