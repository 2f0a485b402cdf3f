// Writes a model as binary glTF 2.0 (.glb) through tinygltf: one mesh of one primitive with
// vertex colours, one material carrying the render role in its extras, and for a skinned model
// its joints, inverse bind matrices and clips.
#pragma once

#include <string>

#include "model_data.h"

namespace assetgen {

// The bytes of `model` as a .glb file.
std::string GlbBytes(const ModelData& model);

}  // namespace assetgen
