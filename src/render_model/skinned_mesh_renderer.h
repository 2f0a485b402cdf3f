// Draws a mesh bent by the bones of an animated body (a fish). Unlike a mesh renderer it holds
// its own mesh rather than reading the object's MeshFilter. Bones are not applied yet: the mesh
// is drawn, and bounded, in its rest pose. Materials, shadows and bounds as in renderer.h.
#pragma once

#include "render_model/renderer.h"

namespace platform {

class SkinnedMeshRenderer : public Renderer {
  public:
    Asset<Mesh> sharedMesh;

    const Mesh* DrawnMesh() const override { return sharedMesh.Get(); }
};

}  // namespace platform
