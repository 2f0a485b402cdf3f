// Models and textures read by content path through the content source (so a packaged game reads
// them from its assets), each loaded once per process: every scene built, however many, shares the
// same loaded model while the file's bytes stay the same.
#pragma once

#include <memory>
#include <string_view>

#include "model/model_asset.h"

namespace platform {

// The model at content path `relativePath` ("assets/angler.glb"), its texture checked to be a PNG
// there too. Throws ContentError naming the file and what was expected.
std::shared_ptr<const ModelAsset> LoadModelFile(std::string_view relativePath);

// Checks that the content file at `relativePath` is a PNG image. Throws ContentError.
void CheckPngFile(std::string_view relativePath);

}  // namespace platform
