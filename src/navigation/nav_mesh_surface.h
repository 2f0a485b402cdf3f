// The scene's navigation-mesh builder: on request it gathers the marked geometry of the scene
// (objects with a NavMeshSource and a MeshFilter) in world space and builds the engine's
// navigation mesh from it. Destroying the surface (a scene load does) drops the data it built.
#pragma once

#include <cstdint>

#include "core/component.h"
#include "navigation/nav_mesh_build_input.h"

namespace platform {

class Scene;

// Marks its object's mesh (its MeshFilter) as geometry of the navigation mesh.
class NavMeshSource : public Component {};

class NavMeshSurface : public Component {
  public:
    NavMeshBuildSettings settings;

    // Builds the engine's navigation mesh now from every enabled NavMeshSource on an active
    // object whose MeshFilter holds a mesh, and replaces the data. On a failure logs why, keeps
    // the data there was and returns false.
    bool BuildNavMesh();
    // Drops the engine's navigation data if it is the data this surface built last.
    void RemoveData();

  protected:
    void OnDestroy() override;

  private:
    std::uint32_t _builtVersion = 0;  // NavMesh::Version() after this surface's last build
};

// The triangles of the marked meshes of the scene's active objects, in world space.
NavMeshGeometry CollectNavMeshGeometry(const Scene& scene);

}  // namespace platform
