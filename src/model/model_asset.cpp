/*
 * Looks up joints and clips by exact name with a linear scan from the front, where the first match
 * wins.
 */
#include "model/model_asset.h"

#include <algorithm>

namespace platform {

int Skeleton::Find(std::string_view name) const {
    const auto found = std::find_if(joints.begin(), joints.end(),
                                    [name](const Joint& joint) { return joint.name == name; });
    return found == joints.end() ? -1 : static_cast<int>(found - joints.begin());
}

const AnimationClip* ModelAsset::FindClip(std::string_view name) const {
    const auto found = std::find_if(clips.begin(), clips.end(), [name](const AnimationClip& clip) {
        return clip.name == name;
    });
    // The pointer refers into `clips`, so it is valid only while that vector is alive and
    // unchanged.
    return found == clips.end() ? nullptr : &*found;
}

}  // namespace platform
