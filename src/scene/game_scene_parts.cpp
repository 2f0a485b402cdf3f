#include "scene/game_scene_parts.h"

#include <utility>

#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "levels/analytics.h"
#include "levels/level_manager.h"
#include "player/camera_manager.h"
#include "player/player_vfx.h"
#include "render_model/camera.h"
#include "render_model/camera_director.h"
#include "render_model/line_renderer.h"
#include "render_model/material.h"
#include "render_model/particle_effect.h"
#include "render_model/virtual_camera.h"

using platform::GameObject;
using platform::Scene;

namespace {

// Where a virtual camera sits from the character, and what it looks at on the character.
struct CameraPlacement {
    const char* name;
    platform::Ref<platform::VirtualCamera> CameraManager::*field;
    glm::vec3 offset;  // [Units: world units]
    platform::OffsetSpace space;
};

// Walking cameras stay behind in world axes (Follow) or turn with the character (ThirdPerson);
// the cutting camera looks down on the ice in front; the fishing cameras stand beside.
constexpr CameraPlacement kCameraPlacements[] = {
    {"FollowCam", &CameraManager::followCam, {0.0f, 5.0f, -10.0f}, platform::OffsetSpace::World},
    {"ThirdPersonCam",
     &CameraManager::thirdPersonCam,
     {3.0f, 3.0f, -6.0f},
     platform::OffsetSpace::Target},
    {"IceCuttingCam",
     &CameraManager::iceCuttingCam,
     {0.0f, 12.0f, -3.0f},
     platform::OffsetSpace::World},
    {"FishingLeftCam",
     &CameraManager::fishingLeftSideCam,
     {-4.0f, 2.0f, 0.0f},
     platform::OffsetSpace::Target},
    {"FishingRightCam",
     &CameraManager::fishingRightSideCam,
     {4.0f, 2.0f, 0.0f},
     platform::OffsetSpace::Target},
    {"FtueCam", &CameraManager::ftueCam, {0.0f, 2.0f, 4.0f}, platform::OffsetSpace::Target},
};
// Point of the character the cameras look at. [Units: world units, above its feet]
constexpr glm::vec3 kLookAtOnCharacter{0.0f, 1.0f, 0.0f};

}  // namespace

void AddGameManager(Scene& scene, platform::Asset<GameConfig> config) {
    scene.CreateObject("GameManager").AddComponent<GameManager>().gameConfig = std::move(config);
}

void AddProgression(Scene& scene, const std::vector<Sublevel>& levels,
                    const RandomObjectives& pool) {
    LevelManager& levelManager = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    levelManager.levels = levels;
    levelManager.randomObjectives = pool;
    scene.CreateObject("Analytics").AddComponent<Analytics>();
}

CameraManager& AddCameraRig(Scene& scene, platform::Transform* character) {
    CameraManager& cameras = scene.CreateObject("Cameras").AddComponent<CameraManager>();
    for (const CameraPlacement& placement : kCameraPlacements) {
        GameObject& object = scene.CreateObject(placement.name, &cameras.transform());
        object.transform().SetPosition(placement.offset);
        auto& camera = object.AddComponent<platform::VirtualCamera>();
        if (character != nullptr) {
            camera.SetFollow(character, placement.offset, placement.space);
            camera.SetLookAt(character, kLookAtOnCharacter);
        }
        cameras.*placement.field = &camera;
    }
    return cameras;
}

platform::Camera& AddMainCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("MainCamera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<platform::Camera>();
    object.AddComponent<platform::CameraDirector>();
    return camera;
}

void AddCutter(Scene& scene, platform::Camera* camera) {
    IceCutter& cutter = scene.CreateObject("IceCutter").AddComponent<IceCutter>();
    cutter.line =
        &scene.CreateObject("CutLine", &cutter.transform()).AddComponent<platform::LineRenderer>();
    cutter.cam = camera;
    cutter.cutMaskMaterial = platform::Asset<platform::Material>::Make();
    cutter.cutMaskMaterial->name = "CutMask";
    cutter.cutMaskMaterial->role = platform::RenderRole::CutMask;
    cutter.cutMaskMaterial->color = {0.05f, 0.1f, 0.2f, 1.0f};
}

void AddFireworks(Scene& scene) {
    PlayerVFX& vfx = scene.CreateObject("PlayerVFX").AddComponent<PlayerVFX>();
    vfx.fireworks =
        &scene.CreateObject("Fireworks", &vfx.transform()).AddComponent<platform::ParticleEffect>();
}
