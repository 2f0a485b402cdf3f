// Lake content built in code, for scenes assembled without authored files (tests, benchmarks,
// tools): the fish template with every part a Fish needs, its swimming animation, and the ice
// field's 10-unit square that the spawner scales to the field.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/animation_controller.h"
#include "core/asset.h"
#include "core/prefab.h"
#include "geometry/mesh.h"
#include "levels/level_enums.h"
#include "model/model_asset.h"
#include "model/skeleton_animator.h"
#include "render_model/material.h"

class Level;
namespace platform {
class Scene;
}  // namespace platform

// ---- Fish template ----

struct FishTemplateSettings {
    // Name of the template and of its copies.
    std::string name = "Fish";
    // The fish's colour; the spawner tints by it.
    FishColor color = FishColor::Blue;
    // Radius of the trigger sphere with which the fish senses the hook. [Units: world units]
    // [Limit: >= 0]
    float sensingRadius = 2.0f;
    // The navigation agent's radius, used as its arrival distance. [Units: world units]
    // [Limit: >= 0]
    float agentRadius = 0.5f;
    // How fast the agent turns the fish towards its motion. [Units: degrees/s] [Limit: >= 0]
    float agentAngularSpeed = 360.0f;
    // World height of the surface the fish's blob shadow lies on. [Units: world units]
    float shadowHeight = -1.0f;
    // The body's model (skinned, with the clips of FishClips()); without one, a plain box.
    std::shared_ptr<const platform::ModelAsset> model;
};

// A template whose copy is a fish: Fish, TransformVelocity, a trigger SphereCollider, a kinematic
// Rigidbody without gravity, a NavMeshAgent (disabled until the fish starts), an Animator
// swimming, an Outline, a BlobShadow, a "Body" child with a SkinnedMeshRenderer and an
// "exclamationMark" child. Every copy shares one body mesh and one body material. With a model,
// the body is the model's, and a SkeletonAnimator plays its clips on the body at the animator's
// speed.
platform::Prefab MakeFishTemplate(const FishTemplateSettings& settings = {});

// The fish's animation controller: one looping state, kFishSwimState.
inline constexpr const char* kFishSwimState = "Swim";
platform::Asset<platform::AnimationController> FishAnimationController();
// The clips of a fish's model: "swim" loops while swimming.
std::vector<platform::StateClips> FishClips();

// ---- Ice field ----

// A flat square of side Level::kIceFieldMeshSize around the origin at local height 0, showing
// upwards: the shape of the ice field, and of a lake bed to build the navigation mesh on.
platform::Asset<platform::Mesh> MakeIceFieldMesh();

// The lake in a scene: "IceField" (the object the Level scales) with a "LakeBed" child at
// `lakeBedHeight` carrying the navigation source, and "Lake" holding the Level with its
// navigation-mesh builder and object pool, spawning at the lake bed's height. Species and tints
// are left to the caller. [Units: world units for `lakeBedHeight`]
Level& AddLake(platform::Scene& scene, float lakeBedHeight);
