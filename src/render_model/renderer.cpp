#include "render_model/renderer.h"

#include "core/game_object.h"

namespace platform {

Material& Renderer::material() {
    if (!HasOwnMaterial()) {
        if (!sharedMaterial) {
            throw EmptyReferenceError("the renderer of '" + gameObject().Name() +
                                      "' has no material to copy; expected a shared material");
        }
        sharedMaterial = Asset<Material>::Make(*sharedMaterial);
        _ownCopy = sharedMaterial.Shared();
    }
    return *sharedMaterial;
}

bool Renderer::HasOwnMaterial() const {
    return sharedMaterial && sharedMaterial.Shared() == _ownCopy.lock();
}

Bounds Renderer::WorldBounds() const {
    const Mesh* mesh = DrawnMesh();
    const Bounds local = mesh != nullptr ? mesh->LocalBounds() : Bounds{};
    return local.Transformed(transform().LocalToWorldMatrix());
}

}  // namespace platform
