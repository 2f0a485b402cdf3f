// Draws a mesh bent by the joints of a skeleton (the angler, a fish). Unlike a mesh renderer it
// holds its own mesh rather than reading the object's MeshFilter. The pose is set by whoever
// animates the skeleton: one skinning matrix per joint (the joint's placement in the mesh's
// space times its inverse bind matrix); an empty pose draws the rest pose. Bounds are those of
// the rest pose. Materials, shadows and bounds as in renderer.h.
#pragma once

#include "render_model/joint_matrices.h"
#include "render_model/renderer.h"

namespace platform {

class SkinnedMeshRenderer : public Renderer {
  public:
    AssetSlot<Mesh> sharedMesh;
    // Skinning matrix per joint, indexed as the mesh's joint indexes; empty for the rest pose.
    JointMatrices jointMatrices;

    const Mesh* DrawnMesh() const override { return sharedMesh.Get(); }
};

}  // namespace platform
