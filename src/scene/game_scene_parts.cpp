/*
 * Creates the managers, camera rig, main camera, cutter and fireworks as named scene objects and
 * wires their components together by pointer. The camera rig is driven by a table that pairs a
 * content name with a CameraManager field, so one loop creates, places and aims all the virtual
 * cameras. Functions return the component that later parts need, such as the camera handed to the
 * cutter.
 */
#include "scene/game_scene_parts.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "game_manager/game_manager.h"
#include "ice_cutting/hole_wall.h"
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

// The CameraManager's field for each camera of the rig, by the name the content places it by.
struct RigCamera {
    std::string_view name;
    // A pointer to member: it names which field to fill, and is applied to a real CameraManager
    // inside AddCameraRig.
    platform::Ref<platform::VirtualCamera> CameraManager::*field;
};
constexpr RigCamera kRigCameras[] = {
    {"FollowCam", &CameraManager::followCam},
    {"ThirdPersonCam", &CameraManager::thirdPersonCam},
    {"IceCuttingCam", &CameraManager::iceCuttingCam},
    {"FishingLeftCam", &CameraManager::fishingLeftSideCam},
    {"FishingRightCam", &CameraManager::fishingRightSideCam},
    {"FtueCam", &CameraManager::ftueCam},
};
// Compares the counts only. The spelling must match the content's names too, because the lookup is
// by text.
static_assert(std::size(kRigCameras) == kRigCameraNames.size());

// The first placement with the name wins. The result points into `content`, so it is valid only
// while that list is alive and unchanged; null means the content leaves the camera out.
const CameraPlacement* PlacementOf(const CameraContent& content, std::string_view name) {
    for (const CameraPlacement& placement : content.cameras) {
        if (placement.name == name) {
            return &placement;
        }
    }
    return nullptr;
}

}  // namespace

// Moves the asset handle into the component, so the manager works on the caller's record and later
// edits reach it.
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

CameraManager& AddCameraRig(Scene& scene, const CameraContent& placements,
                            platform::Transform* character) {
    CameraManager& cameras = scene.CreateObject("Cameras").AddComponent<CameraManager>();
    for (const RigCamera& rigCamera : kRigCameras) {
        GameObject& object = scene.CreateObject(std::string(rigCamera.name), &cameras.transform());
        auto& camera = object.AddComponent<platform::VirtualCamera>();
        // Set before any early exit below, so the manager has all its cameras even when a
        // placement or the character is missing.
        cameras.*rigCamera.field = &camera;
        const CameraPlacement* placement = PlacementOf(placements, rigCamera.name);
        if (placement == nullptr) {
            continue;
        }
        // Gives the camera its place around the origin, which is all it gets when there is no
        // character to follow.
        object.transform().SetPosition(placement->offset);
        camera.SetFieldOfView(placement->fieldOfView);
        if (character == nullptr) {
            continue;
        }
        camera.SetFollow(character, placement->offset, placement->offsetSpace);
        // A point on the character's vertical axis, such as (0, 1.5, 0), does not move when the
        // character turns, so a fixed offset is enough. A point such as (0, 1, 2) swings to the
        // side on a quarter turn and needs the child object.
        if (placement->lookAt.x == 0.0f && placement->lookAt.z == 0.0f) {
            camera.SetLookAt(character, placement->lookAt);  // straight above: no turn to follow
        } else {
            // A point ahead or aside turns with the character: a child of it.
            GameObject& aim = scene.CreateObject(std::string(rigCamera.name) + "Aim", character);
            aim.transform().SetLocalPosition(placement->lookAt);
            camera.SetLookAt(&aim.transform());
        }
    }
    return cameras;
}

platform::Camera& AddMainCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("MainCamera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<platform::Camera>();
    // The director sits on the same object as the camera whose view it directs.
    object.AddComponent<platform::CameraDirector>();
    return camera;
}

IceCutter& AddCutter(Scene& scene, platform::Camera* camera) {
    IceCutter& cutter = scene.CreateObject("IceCutter").AddComponent<IceCutter>();
    // The line is a child of the cutter and is wired here, as is the camera, which may still be
    // null at this point.
    cutter.line =
        &scene.CreateObject("CutLine", &cutter.transform()).AddComponent<platform::LineRenderer>();
    cutter.cam = camera;
    // Each cutter gets a material of its own, so changing its colour leaves other materials alone.
    cutter.cutMaskMaterial = platform::Asset<platform::Material>::Make();
    cutter.cutMaskMaterial->name = "CutMask";
    cutter.cutMaskMaterial->role = platform::RenderRole::CutMask;
    cutter.cutMaskMaterial->color = {0.05f, 0.1f, 0.2f, 1.0f};
    cutter.cutMaskMaterial->role = platform::RenderRole::CutMask;
    scene.CreateObject("HoleWalls").AddComponent<HoleWalls>();
    return cutter;
}

void AddFireworks(Scene& scene) {
    PlayerVFX& vfx = scene.CreateObject("PlayerVFX").AddComponent<PlayerVFX>();
    // The effect lives on a child object; PlayerVFX reaches it through this pointer.
    vfx.fireworks =
        &scene.CreateObject("Fireworks", &vfx.transform()).AddComponent<platform::ParticleEffect>();
}
