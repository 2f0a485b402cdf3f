// The base of the renderers that draw a mesh with a material (mesh_renderer.h, and the skinned
// one of animated bodies): materials shared or owned, shadow flags, and the box the drawing covers
// in the world. Drawn while enabled on an active object.
#pragma once

#include <memory>

#include "core/asset.h"
#include "core/component.h"
#include "geometry/mesh.h"
#include "render_model/material.h"

namespace platform {

class Renderer : public Component {
  public:
    // ---- Materials ----
    // The material drawn with, shared with every renderer that holds it; after material() it is
    // this renderer's own copy. Assign another asset to share that one instead.
    Asset<Material> sharedMaterial;
    // This renderer's own material. The first call (and the first after sharedMaterial was
    // replaced) copies sharedMaterial and makes the copy the shared material of this renderer
    // alone. Throws EmptyReferenceError when there is no material to copy.
    Material& material();
    // Whether sharedMaterial is the copy made by material().
    bool HasOwnMaterial() const;

    // ---- Shadows ----
    bool castShadows = true;
    bool receiveShadows = true;

    // ---- Geometry ----
    // The mesh drawn; nullptr when there is none.
    virtual const Mesh* DrawnMesh() const = 0;
    // The mesh's local bounds seen in world coordinates: the axis-aligned box around their eight
    // corners moved by the object's world matrix. Without a mesh, an empty box at the object's
    // position.
    Bounds WorldBounds() const;

  private:
    std::weak_ptr<Material> _ownCopy;
};

// Materials are shared assets: a renderer takes its own copy only when asked (material()), so
// tinting one object never tints the others that share its material.
// Each face shows on the side its normal points to; an object whose world matrix mirrors (a
// negative scale) carries its normals with it, so a face with local normal +y under a scale of
// (1, -1, 1) faces down.

}  // namespace platform
