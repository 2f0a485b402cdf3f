// The parts the game scene is assembled from, one function per part, so that the real scene
// (game_scene.h) and test scenes that need only some parts build them the same way.
#pragma once

#include <glm/vec3.hpp>

#include "core/asset.h"
#include "core/game_object.h"
#include "core/scene.h"
#include "game_manager/game_config.h"
#include "levels/level_data.h"
#include "scene/camera_content_loader.h"
#include "scene/gear_content_loader.h"
#include "scene/world_content_loader.h"

class CameraManager;
class GameInput;
class IceCutter;
class PauseMenu;
class SaveNoticeBanner;
class UIManager;
namespace platform {
class Camera;
}  // namespace platform

// ---- Placements ---- [Units: world units]
// Where the pole sits on the character, and its tip on the pole.
inline constexpr glm::vec3 kPoleOnCharacter{0.4f, 1.0f, 0.3f};
inline constexpr glm::vec3 kPoleTipOnPole{0.0f, 1.2f, 1.5f};
// Radius of the hook's sphere collider, which fish sense.
inline constexpr float kHookRadius = 0.1f;

// ---- Managers ----
// "GameManager" holding `config`.
void AddGameManager(platform::Scene& scene, platform::Asset<GameConfig> config);
// "LevelManager" with the levels and the pool, and "Analytics".
void AddProgression(platform::Scene& scene, const std::vector<Sublevel>& levels,
                    const RandomObjectives& pool);

// ---- Cameras ----
// "Cameras" with the CameraManager and its six virtual cameras, named after their fields
// ("FollowCam", "ThirdPersonCam", "IceCuttingCam", "FishingLeftCam", "FishingRightCam",
// "FtueCam"), each placed at its offset around the origin with its lens as `placements` says (a
// camera they leave out stays at the origin). With a `character`, each follows it and looks at
// its point of the character (an object "<camera>Aim" under it unless straight above its feet).
CameraManager& AddCameraRig(platform::Scene& scene, const CameraContent& placements = {},
                            platform::Transform* character = nullptr);
// "MainCamera": the camera tagged "MainCamera" with the director that shows the live virtual
// camera.
platform::Camera& AddMainCamera(platform::Scene& scene);

// ---- HUD and screens ----
// "HUD": the two phase buttons bound to the HUD's handlers, the catch gauge, the objective
// bubble, the small objective panel, the cutting hint, and the sub-level row with `iconCount`
// icons.
void AddHud(platform::Scene& scene, int iconCount);
// "UI": the screen manager with the tutorial (its hand pointing at the HUD's cut button),
// level-completed (its "NextLevelButton" bound to NextLevel) and transition screens, and the
// on-screen joystick driving GameInput's two axes. Built after the HUD (it throws
// EmptyReferenceError when the scene has none).
UIManager& AddScreens(platform::Scene& scene);
// "SaveNotice": the banner that shows each problem of the save file for a few seconds, its
// background panel "Panel" (hidden until a notice comes) passing presses through.
SaveNoticeBanner& AddSaveNoticeBanner(platform::Scene& scene);
// "FeedbackWords", the words that rise over the game after a catch or an escape, and the catch
// gauge's pop and colours (on the HUD's gauge, when the scene has one).
void AddFeedback(platform::Scene& scene);
// "PauseMenu": the "PauseButton" in the top-left corner, which opens the pause panel
// "PausePanel" ("ResumeButton", "SoundSwitch", "MusicSwitch", "VibrationSwitch",
// "RestartButton", "QuitButton"); hidden until opened.
PauseMenu& AddPauseMenu(platform::Scene& scene);
// GameInput on `holder` with its two axes (sliders from -1 to 1) as children of `joystick`,
// without rectangles so that presses never reach them.
GameInput& AddJoystickAxes(platform::GameObject& holder, platform::GameObject& joystick);

// ---- Character ----
// "Character" at the origin: animator with the character's controller, PlayerController,
// PlayerFishing and PlayerHook; under it the pole "FishingPole" with its line, its tip
// "FishingPoleEnd", one model per pole of `gear` (named after them), and the hook "Hook" on the
// tip (tagged "Hook", sphere collider, FishingHook) holding one model per bait and
// "CaughtFishParent";
// and "Bobber", floating above the hook while it is in the water. With the models of `world`,
// the character's skinned body posed by a SkeletonAnimator, the hook's and the bobber's looks.
// Three plain poles and three plain baits.
GearContent PlainGear();
platform::GameObject& AddCharacter(platform::Scene& scene, const GearContent& gear = PlainGear(),
                                   const WorldContent& world = {});

// ---- Scenery ----
// "Scenery": pines and hills of `world` around the edge of a field of side `fieldSize`, placed
// by the field's size alone (no random draws). [Units: world units]
void AddScenery(platform::Scene& scene, const WorldContent& world, float fieldSize);

// ---- Cutting and celebration ----
// "IceCutter" with its line and cut-mask material, projecting fingers through `camera` (may be
// null: set later), and "HoleWalls", which gives each cut hole its wall.
IceCutter& AddCutter(platform::Scene& scene, platform::Camera* camera);
// "PlayerVFX" with its "Fireworks".
void AddFireworks(platform::Scene& scene);
// "HoleSplash" with its "Splash", played in the latest hole of `cutter`'s (drawn only).
void AddHoleSplash(platform::Scene& scene, IceCutter& cutter);
// "SnowFall" under the main camera: light snow falling in front of whatever the camera shows,
// looping from the start (drawn only).
void AddSnowFall(platform::Camera& camera);
