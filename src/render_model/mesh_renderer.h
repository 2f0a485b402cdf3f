// Draws the mesh of its object's MeshFilter; materials, shadows and bounds as in renderer.h.
#pragma once

#include "render_model/renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
  public:
    // The mesh of the MeshFilter on this object; nullptr when there is none.
    const Mesh* DrawnMesh() const override;
};

}  // namespace platform
