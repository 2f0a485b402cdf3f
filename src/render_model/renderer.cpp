/*
 * Lets a renderer change its material without touching the shared one. material() and SetTint both
 * store new copies through TakeOwnCopy, and tinted_materials tells copies made for tinting from
 * those made by material().
 */
#include "render_model/renderer.h"

#include "core/game_object.h"
#include "render_model/tinted_materials.h"

namespace platform {

Material& Renderer::material() {
    // A tinted copy counts as own but other renderers may hold it, so it is copied once more
    // before the caller can change it.
    if (!HasOwnMaterial() || tinted_materials::SourceOf(sharedMaterial)) {
        if (!sharedMaterial) {
            throw NoMaterialError();
        }
        TakeOwnCopy(Asset<Material>::Make(*sharedMaterial));
    }
    return *sharedMaterial;
}

bool Renderer::HasOwnMaterial() const {
    return sharedMaterial && sharedMaterial._own;
}

void Renderer::SetTint(glm::vec4 color) {
    Asset<Material> source = sharedMaterial;
    if (HasOwnMaterial()) {
        source = tinted_materials::SourceOf(sharedMaterial);
        if (!source) {  // a copy of its own alone
            sharedMaterial->color = color;
            return;
        }
    }
    if (!source) {
        throw NoMaterialError();
    }
    TakeOwnCopy(tinted_materials::Tinted(source, color));
}

void Renderer::TakeOwnCopy(Asset<Material> material) {
    sharedMaterial = std::move(material);
    // Set after the assignment, which clears the flag when the asset differs.
    sharedMaterial._own = true;
}

EmptyReferenceError Renderer::NoMaterialError() const {
    return EmptyReferenceError("the renderer of '" + gameObject().Name() +
                               "' has no material to copy; expected a shared material");
}

Bounds Renderer::WorldBounds() const {
    const Mesh* mesh = DrawnMesh();
    const Bounds local = mesh != nullptr ? mesh->LocalBounds() : Bounds{};
    return local.Transformed(transform().LocalToWorldMatrix());
}

}  // namespace platform
