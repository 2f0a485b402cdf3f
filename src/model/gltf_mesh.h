// The mesh and the material of a glTF document (internal to the model module): its one mesh with
// every primitive merged into one Mesh, and the one Material its primitives share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/asset.h"
#include "geometry/mesh.h"
#include "model/gltf_document.h"
#include "model/gltf_nodes.h"
#include "render_model/material.h"

namespace platform {

// Most vertices a model's mesh may have. [Limit: > 0]
inline constexpr std::size_t kMaxModelVertices = 1u << 20;

// The document's one mesh as one Mesh named `name`: positions, normals (computed when a primitive
// has none), uvs (0 where a primitive has none), vertex colours (COLOR_0, white without it, times
// the primitive's base colour) and, with `jointCount` joints, JOINTS_0 and WEIGHTS_0 (weights
// normalised to sum to 1). A rigid mesh is placed by the node that shows it.
Asset<Mesh> ReadMergedMesh(const GltfDocument& document, const GltfNodes& nodes,
                           std::size_t jointCount, std::string name);

// The material the mesh's primitives share, named `name`: its render role (the material's
// extras.role; without it transparent for alphaMode BLEND, else opaque) and its base colour
// texture, an external PNG resolved as a content path inside `textureFolder`. Colours are baked
// into the vertices, so the tint is white.
Asset<Material> ReadModelMaterial(const GltfDocument& document, std::string_view textureFolder,
                                  std::string name);

}  // namespace platform
