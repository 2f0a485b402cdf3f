#include "fish/lake_content.h"

#include <utility>

#include "animation/animator.h"
#include "core/game_object.h"
#include "core/object_pool.h"
#include "core/scene.h"
#include "fish/fish.h"
#include "fish/level.h"
#include "fish/transform_velocity.h"
#include "navigation/nav_mesh_agent.h"
#include "navigation/nav_mesh_surface.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "render_model/blob_shadow.h"
#include "render_model/outline.h"
#include "render_model/skinned_mesh_renderer.h"

namespace {

// Half the side of the body box. [Units: local units]
constexpr float kBodyHalfSize = 0.25f;
// Height of the exclamation marker above the fish. [Units: local units]
constexpr float kMarkerHeight = 0.75f;
// Size of a fish model (1 long) per unit of the fish's scale: a small fish (scale 1.75) is about
// 0.8 long, so that it fits a hole of radius 0.8 and stays under the ice. [Units: factor]
constexpr float kModelScale = 0.45f;
// Length of one swimming cycle. [Units: seconds]
constexpr float kSwimCycle = 1.0f;
// The blob shadow under a fish of scale 1. [Units: world units; opacity 0 to 1]
constexpr float kShadowRadius = 0.45f;
constexpr float kShadowOpacity = 0.4f;

// A closed box around the origin, faces showing outwards.
platform::Asset<platform::Mesh> MakeBodyMesh() {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    mesh->name = "FishBody";
    const float h = kBodyHalfSize;
    for (int corner = 0; corner < 8; ++corner) {
        mesh->vertices.emplace_back((corner & 1) != 0 ? h : -h, (corner & 2) != 0 ? h : -h,
                                    (corner & 4) != 0 ? h : -h);
    }
    // Two triangles per face, wound clockwise seen from outside.
    mesh->indices = {0, 5, 4, 0, 1, 5, 2, 7, 3, 2, 6, 7, 0, 3, 1, 0, 2, 3,
                     4, 7, 6, 4, 5, 7, 0, 6, 2, 0, 4, 6, 1, 7, 5, 1, 3, 7};
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

platform::Prefab MakeFishTemplate(const FishTemplateSettings& settings) {
    const auto bodyMesh = settings.model ? settings.model->mesh : MakeBodyMesh();
    // The species' own material (the model's look), which every copy shares until tinted.
    auto bodyMaterial = settings.model
                            ? platform::Asset<platform::Material>::Make(*settings.model->material)
                            : platform::Asset<platform::Material>::Make();
    bodyMaterial->name = settings.name + "Body";
    const auto controller = FishAnimationController();
    return platform::Prefab(settings.name, [=](platform::GameObject& root) {
        platform::Scene& scene = root.scene();
        Fish& fish = root.AddComponent<Fish>();
        fish.fishColor = settings.color;
        fish.velocity = root.AddComponent<TransformVelocity>();

        auto& sensing = root.AddComponent<platform::SphereCollider>();
        sensing.SetIsTrigger(true);
        sensing.SetRadius(settings.sensingRadius);
        auto& body = root.AddComponent<platform::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        fish.rb = body;

        auto& agent = root.AddComponent<platform::NavMeshAgent>();
        agent.SetRadius(settings.agentRadius);
        agent.SetAngularSpeed(settings.agentAngularSpeed);
        agent.SetEnabled(false);  // the fish enables it after its first physics step
        fish.agent = agent;

        auto& animator = root.AddComponent<platform::Animator>();
        animator.SetController(controller);
        fish.animator = animator;
        fish.outline = root.AddComponent<platform::Outline>();
        auto& shadow = root.AddComponent<platform::BlobShadow>();
        shadow.radius = kShadowRadius;
        shadow.opacity = kShadowOpacity;
        shadow.surfaceHeight = settings.shadowHeight;

        platform::GameObject& bodyObject = scene.CreateObject("Body", &root.transform());
        auto& renderer = bodyObject.AddComponent<platform::SkinnedMeshRenderer>();
        renderer.sharedMesh = bodyMesh;
        renderer.sharedMaterial = bodyMaterial;
        fish.renderer = &renderer;
        if (settings.model) {
            bodyObject.transform().SetLocalScale(glm::vec3(kModelScale));
            auto& clips = root.AddComponent<platform::SkeletonAnimator>();
            clips.model = settings.model;
            clips.table = FishClips();
            clips.animator = animator;
            clips.renderer = renderer;
        }

        platform::GameObject& marker = scene.CreateObject("exclamationMark", &root.transform());
        marker.transform().SetLocalPosition(glm::vec3(0.0f, kMarkerHeight, 0.0f));
        fish.exclamationMark = marker;
    });
}

platform::Asset<platform::AnimationController> FishAnimationController() {
    auto controller = platform::Asset<platform::AnimationController>::Make();
    controller->name = "Fish";
    platform::AnimationState swim;
    swim.name = kFishSwimState;
    swim.clipLength = kSwimCycle;
    controller->states.push_back(std::move(swim));
    controller->defaultState = kFishSwimState;
    return controller;
}

std::vector<platform::StateClips> FishClips() {
    return {{kFishSwimState, "swim", true, {}}};
}

platform::Asset<platform::Mesh> MakeIceFieldMesh() {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    mesh->name = "IceField";
    const float h = Level::kIceFieldMeshSize / 2.0f;
    mesh->vertices = {{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    return mesh;
}

Level& AddLake(platform::Scene& scene, float lakeBedHeight) {
    platform::GameObject& iceField = scene.CreateObject("IceField");
    platform::GameObject& lakeBed = scene.CreateObject("LakeBed", &iceField.transform());
    lakeBed.transform().SetLocalPosition(glm::vec3(0.0f, lakeBedHeight, 0.0f));
    lakeBed.AddComponent<platform::MeshFilter>().mesh = MakeIceFieldMesh();
    lakeBed.AddComponent<platform::NavMeshSource>();

    platform::GameObject& lake = scene.CreateObject("Lake");
    Level& level = lake.AddComponent<Level>();
    level.iceField = iceField;
    level.navMeshSurface = lake.AddComponent<platform::NavMeshSurface>();
    level.objectPool = lake.AddComponent<platform::ObjectPool>();
    level.fishSpawnHeight = lakeBedHeight;
    return level;
}
