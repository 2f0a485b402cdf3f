/*
 * Gathers a scene's marked meshes and hands them to the engine's NavMesh service, noting the
 * version the service has after the build. The service is shared, so RemoveData clears it only
 * while that version is still the current one.
 */
#include "navigation/nav_mesh_surface.h"

#include "core/engine_core.h"
#include "geometry/mesh.h"
#include "navigation/nav_mesh.h"

namespace platform {

NavMeshGeometry CollectNavMeshGeometry(const Scene& scene) {
    NavMeshGeometry geometry;
    for (const GameObject* root : scene.Roots()) {
        for (const NavMeshSource* source : root->GetComponentsInChildren<NavMeshSource>()) {
            const GameObject& object = source->gameObject();
            const MeshFilter* filter = object.GetComponent<MeshFilter>();
            if (!source->Enabled() || filter == nullptr || !filter->mesh) {
                continue;
            }
            try {
                geometry.Add(*filter->mesh, object.transform().LocalToWorldMatrix());
            } catch (const EngineError& error) {
                // Puts the object's name in front, so the line BuildNavMesh logs tells which
                // source is malformed.
                throw IndexOutOfRangeError("navigation source '" + object.Name() +
                                           "': " + error.what());
            }
        }
    }
    return geometry;
}

bool NavMeshSurface::BuildNavMesh() {
    NavMesh& mesh = engineCore().Service<NavMesh>();
    NavMeshGeometry geometry;
    try {
        geometry = CollectNavMeshGeometry(scene());
    } catch (const EngineError& error) {
        engineCore().Errors().Log(std::string("navigation mesh not built: ") + error.what());
        return false;
    }
    if (!mesh.Build(geometry, settings)) {
        // _builtVersion stays as it was, so data from this surface's earlier build can still be
        // removed.
        return false;
    }
    _builtVersion = mesh.Version();
    return true;
}

void NavMeshSurface::RemoveData() {
    NavMesh& mesh = engineCore().Service<NavMesh>();
    // 0 means this surface has nothing to drop, so a second call does nothing.
    if (_builtVersion != 0 && mesh.Version() == _builtVersion) {
        mesh.Clear();
    }
    _builtVersion = 0;
}

void NavMeshSurface::OnDestroy() {
    RemoveData();
}

}  // namespace platform
