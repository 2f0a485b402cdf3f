// Turns world-space triangles into one tile of navigation data through the voxel pipeline
// (rasterise, filter, erode, partition, contours, polygons, height detail). Used by NavMesh.
#pragma once

#include <memory>
#include <string>

#include "navigation/nav_mesh_build_input.h"

namespace platform {

// Frees tile data the way the navigation library allocated it.
struct NavMeshTileDataFree {
    void operator()(unsigned char* data) const;
};

struct NavMeshTileData {
    std::unique_ptr<unsigned char, NavMeshTileDataFree> bytes;  // null when the build failed
    int size = 0;
    std::string error;  // why the build failed
};

// Builds the tile; on a failure `bytes` is null and `error` says what was wrong.
NavMeshTileData BuildNavMeshTile(const NavMeshGeometry& geometry,
                                 const NavMeshBuildSettings& settings);

}  // namespace platform
