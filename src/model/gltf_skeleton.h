// The skeleton and the animation clips of a glTF document (internal to the model module).
#pragma once

#include <vector>

#include "model/gltf_document.h"
#include "model/gltf_nodes.h"
#include "model/model_asset.h"

namespace platform {

struct SkinJoints {
    Skeleton skeleton;             // empty without a skin
    std::vector<int> jointOfNode;  // per node: its joint index, or -1
};

// The document's skin (at most one, with 1 to kMaxModelJoints joints) as a skeleton in the
// skin's joint order: names, parents, rest placements and inverse bind matrices.
SkinJoints ReadSkeleton(const GltfDocument& document, const GltfNodes& nodes);

// The document's animations as clips of the skeleton's joints: named, each channel moving a
// joint's translation, rotation or scale with LINEAR or STEP keys.
std::vector<AnimationClip> ReadClips(const GltfDocument& document, const SkinJoints& skin);

}  // namespace platform
