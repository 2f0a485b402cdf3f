// Plays a model's animation clips on a skinned renderer, following an Animator: an authored table
// says which clips each animator state plays, the clip time advances by the frame's game time
// times the animator's playback speed (0 holds the pose), and after every update the renderer's
// pose (jointMatrices) is written while frames are drawn (AppSettings::FramesDrawn; headless runs
// skip it). It only draws: nothing the game reads changes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "animation/animator.h"
#include "core/component.h"
#include "core/object.h"
#include "model/model_asset.h"
#include "model/skeleton_pose.h"
#include "render_model/skinned_mesh_renderer.h"

namespace platform {

// ---- The table of clips ----

// A clip laid over what plays, weighted by the size of a float parameter (clamped to 0 to 1).
struct ClipBlend {
    std::string clip;
    std::string parameter;
};

// What plays while the animator is in `state`: `clip` from the state's start (looping, or held at
// its last key), then each blend in order.
struct StateClips {
    std::string state;
    std::string clip;
    bool looping = true;
    std::vector<ClipBlend> blends;
};

// Throws ContentError "<displayName>: expected an animation clip named '<clip>' (for state
// <state>)" for the first clip of `table` the model lacks, and when the model has no skeleton.
void CheckClipTable(const ModelAsset& model, const std::vector<StateClips>& table,
                    std::string_view displayName);

// ---- The component ----

// The table's entry for the state playing, with its clips found in the model.
struct PlayingBlend {
    const AnimationClip* clip = nullptr;
    int parameterId = 0;
};
struct PlayingClips {
    const AnimationClip* clip = nullptr;
    bool looping = true;
    std::vector<PlayingBlend> blends;
};

class SkeletonAnimator : public Component {
  public:
    // ---- Set in the scene ----
    std::shared_ptr<const ModelAsset> model;
    std::vector<StateClips> table;
    // Found on this object when left empty.
    Ref<Animator> animator;
    Ref<SkinnedMeshRenderer> renderer;

    // ---- Playing ----
    // Time in the clip of the current state. [Units: seconds]
    double ClipTime() const { return _time; }

  protected:
    void OnCreate() override;
    // After the animator's update: follows its state, advances the clip time and writes the pose.
    void OnLateUpdate() override;

  private:
    // Starts what the table plays in `state` (nothing for a state it does not name).
    void Enter(const std::string& state);
    void WritePose(const PlayingClips& state);

    std::optional<PlayingClips> _playing;
    std::string _stateName;  // the animator's state last seen
    bool _seenState = false;
    double _time = 0.0;
    SkeletonPose _pose;
    SkeletonPose _blendPose;
};

}  // namespace platform
