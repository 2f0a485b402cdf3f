// The base of the renderers that draw a mesh with a material (mesh_renderer.h, and the skinned
// one of animated bodies): materials shared or owned, shadow flags, and the box the drawing covers
// in the world. Drawn while enabled on an active object.
#pragma once

#include <utility>

#include "core/asset.h"
#include "core/component.h"
#include "geometry/mesh.h"
#include "render_model/asset_slot.h"
#include "render_model/material.h"

namespace platform {

// A renderer's material: the asset it draws with, which knows whether it is the renderer's own
// copy (made by material() or SetTint). Assigning another asset makes it shared again; assigning
// the asset it holds changes nothing.
class MaterialSlot : public AssetSlot<Material> {
  public:
    MaterialSlot() = default;
    MaterialSlot(const MaterialSlot&) = delete;
    MaterialSlot& operator=(const MaterialSlot& other) { return *this = other.asset(); }
    MaterialSlot& operator=(Asset<Material> material) {
        _own = _own && material == asset();
        AssetSlot<Material>::operator=(std::move(material));
        return *this;
    }

  private:
    friend class Renderer;
    bool _own = false;
};

class Renderer : public Component {
  public:
    // ---- Materials ----
    // The material drawn with, shared with every renderer that holds it; after material() it is
    // this renderer's own copy. Assign another asset to share that one instead. The shadow flags
    // below sit in its spare bytes.
    [[no_unique_address]] MaterialSlot sharedMaterial;
    // This renderer's own material. The first call (and the first after sharedMaterial was
    // replaced) copies sharedMaterial and makes the copy the shared material of this renderer
    // alone. Throws EmptyReferenceError when there is no material to copy.
    Material& material();
    // Whether sharedMaterial is the copy made by material() or SetTint.
    bool HasOwnMaterial() const;
    // Draws with a copy of its material with `color` as its colour: the material it was given, or
    // the one its tinted copy came from. Renderers tinted alike from the same material share that
    // copy; it counts as each one's own material, and material() first makes it this renderer's
    // alone. An own copy made by material() is recoloured in place. Throws EmptyReferenceError
    // when there is no material to copy.
    void SetTint(glm::vec4 color);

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
    // Makes `material` the renderer's own copy.
    void TakeOwnCopy(Asset<Material> material);
    // The error of copying without a material.
    EmptyReferenceError NoMaterialError() const;
};

// Materials are shared assets: a renderer takes its own copy only when asked (material() or
// SetTint), so tinting one object never tints the others that share its material.
// Each face shows on the side its normal points to; an object whose world matrix mirrors (a
// negative scale) carries its normals with it, so a face with local normal +y under a scale of
// (1, -1, 1) faces down.

}  // namespace platform
