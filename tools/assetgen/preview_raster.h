// A debugging aid: draws a model's triangles in its vertex colours, lit from the upper left,
// into an image, so its looks and poses can be checked without the game's renderer.
#pragma once

#include "model_data.h"
#include "texture_kit.h"

namespace assetgen {

// The side the model is seen from.
enum class PreviewView { Front, Side, ThreeQuarter };

// The vertices of `model` posed by `clip` at `seconds` (the bind pose without a clip).
MeshData PosedMesh(const ModelData& model, const Clip* clip, float seconds);
// Draws `mesh` seen from `view` into the square of `size` pixels at (`left`, `top`), `span`
// metres across around `center`.
void DrawPreview(Image& image, int left, int top, int size, const MeshData& mesh, PreviewView view,
                 glm::vec3 center, float span);

}  // namespace assetgen
