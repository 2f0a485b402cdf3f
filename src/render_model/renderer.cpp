#include "render_model/renderer.h"

#include "core/game_object.h"
#include "render_model/tinted_materials.h"

namespace platform {

Material& Renderer::material() {
    if (!HasOwnMaterial() || tinted_materials::SourceOf(sharedMaterial)) {
        if (!sharedMaterial) {
            throw NoMaterialError();
        }
        sharedMaterial = Asset<Material>::Make(*sharedMaterial);
        _ownCopy = sharedMaterial.Shared();
    }
    return *sharedMaterial;
}

bool Renderer::HasOwnMaterial() const {
    return sharedMaterial && sharedMaterial.Shared() == _ownCopy.lock();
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
    sharedMaterial = tinted_materials::Tinted(source, color);
    _ownCopy = sharedMaterial.Shared();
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
