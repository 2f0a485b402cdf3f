// Reads a model from a binary glTF 2.0 file (.glb): the mesh, its material, the skeleton and the
// animation clips (model_asset.h). The coordinates are taken as written: metres, +y up, the model
// facing +z; glTF's counter-clockwise front faces then read as the clockwise faces of Mesh.
#pragma once

#include <string_view>

#include "model/model_asset.h"

namespace platform {

// The model in `bytes`, named `displayName` in messages ("content/assets/angler.glb"); a texture's
// content path is its uri inside `textureFolder` ("assets"). Throws ContentError naming the file,
// the part and what was expected for anything malformed: not a .glb, out-of-range indexes,
// accessors of the wrong kind or reaching outside their buffer, counts that disagree, values that
// are not finite, more than one mesh or skin, too many joints or vertices, embedded textures,
// unsupported interpolation. Never reads outside the bytes given.
ModelAsset LoadModel(std::string_view bytes, std::string_view displayName,
                     std::string_view textureFolder = {});

}  // namespace platform
