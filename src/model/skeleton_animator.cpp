/*
 * Drives a skinned renderer's joint matrices from the state an Animator reports. Each late update
 * compares that state's name with the last one seen: a new name restarts the time and has Enter
 * resolve the table's row into clip pointers and parameter ids, while the same name advances the
 * time. WritePose then samples the base clip, blends the others over it and fills the renderer's
 * matrices. CheckClipTable stands apart and reports clip names that a model lacks.
 */
#include "model/skeleton_animator.h"

#include <algorithm>
#include <cmath>

#include "content/content_files.h"
#include "core/engine_core.h"
#include "core/game_clock.h"
#include "core/game_object.h"

namespace platform {

void CheckClipTable(const ModelAsset& model, const std::vector<StateClips>& table,
                    std::string_view displayName) {
    if (model.skeleton.Empty()) {
        throw ContentError(std::string(displayName) +
                           ": expected a skinned model (a skin with joints)");
    }
    auto check = [&](const std::string& clip, const std::string& state) {
        if (model.FindClip(clip) == nullptr) {
            throw ContentError(std::string(displayName) + ": expected an animation clip named '" +
                               clip + "' (for state " + state + ")");
        }
    };
    for (const StateClips& entry : table) {
        check(entry.clip, entry.state);
        for (const ClipBlend& blend : entry.blends) {
            check(blend.clip, entry.state);
        }
    }
}

void SkeletonAnimator::OnCreate() {
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
    if (!renderer) {
        renderer = gameObject().GetComponent<SkinnedMeshRenderer>();
    }
}

void SkeletonAnimator::Enter(const std::string& state) {
    // Cleared first, so a state without a row leaves nothing playing. When two rows name the same
    // state, the first one wins.
    _playing.reset();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&state](const StateClips& e) { return e.state == state; });
    if (entry == table.end()) {
        return;
    }
    PlayingClips& playing = _playing.emplace();
    playing.clip = model->FindClip(entry->clip);
    playing.looping = entry->looping;
    for (const ClipBlend& blend : entry->blends) {
        playing.blends.push_back(
            {model->FindClip(blend.clip), Animator::ParameterId(blend.parameter)});
    }
}

void SkeletonAnimator::OnLateUpdate() {
    if (!model || !animator || !renderer || model->skeleton.Empty() ||
        !animator->IsActiveAndEnabled()) {
        return;
    }
    const AnimatorStateInfo info = animator->CurrentStateInfo();
    // _seenState forces Enter on the first update, whatever the state is called.
    if (!_seenState || info.name != _stateName) {
        _seenState = true;
        _stateName = info.name;
        _time = 0.0;
        Enter(info.name);
    } else {
        // The entering frame stays at time 0. After that, a frame of 0.02 s at speed 1.5 adds 0.03
        // s.
        _time += static_cast<double>(engineCore().Clock().DeltaTime()) * animator->Speed();
    }
    if (!engineCore().Settings().FramesDrawn()) {
        return;  // nothing shows the pose; the clip's time still runs on
    }
    if (!_playing || _playing->clip == nullptr) {
        renderer->jointMatrices.clear();  // the rest pose
        return;
    }
    WritePose(*_playing);
}

// The caller has already checked that state.clip is not null; a blend's clip may be null and is
// then skipped.
void SkeletonAnimator::WritePose(const PlayingClips& state) {
    const Skeleton& skeleton = model->skeleton;
    SampleClip(skeleton, *state.clip, _time, state.looping, _pose);
    // Each blend acts on the result of the ones before it, so order matters: two blends of weight
    // 0.5 leave the base a quarter, the first a quarter and the second half.
    for (const PlayingBlend& blend : state.blends) {
        // The sign is dropped: -0.4 weighs 0.4, and -3 weighs 1.
        const float weight = std::min(std::abs(animator->GetFloat(blend.parameterId)), 1.0f);
        if (blend.clip != nullptr && weight > 0.0f) {
            // Blends loop on the base clip's time even when the base clip is held at its end.
            SampleClip(skeleton, *blend.clip, _time, true, _blendPose);
            BlendPoses(_pose, _blendPose, weight);
        }
    }
    SkinningMatrices(skeleton, _pose, renderer->jointMatrices);
}

}  // namespace platform
