// The character's animation controller: walking (moved by root motion from "Forward", turned by
// "Turn"), fishing, catching and cheering, driven by the parameters that the movement and the
// fishing flow write. The cheering state carries CheerAnimationBehaviour.
#pragma once

#include <string_view>
#include <vector>

#include "animation/animation_controller.h"
#include "core/asset.h"
#include "model/skeleton_animator.h"

namespace character_animation {

// ---- Parameters (names shared with the movement and the fishing flow) ----
inline constexpr std::string_view kForward = "Forward";      // float, stick length
inline constexpr std::string_view kTurn = "Turn";            // float, sideways stick
inline constexpr std::string_view kIsFishing = "IsFishing";  // bool
inline constexpr std::string_view kCatchFish = "CatchFish";  // bool
inline constexpr std::string_view kCheer = "Cheer";          // bool

// ---- States ----
inline constexpr std::string_view kWalking = "Walking";  // the default state
inline constexpr std::string_view kFishing = "Fishing";
inline constexpr std::string_view kCatching = "Catching";
inline constexpr std::string_view kCheering = "Cheering";

// ---- Motion tunables ----
// Walking speed at "Forward" 1; it scales with the parameter. [Units: world units/s]
inline constexpr float kWalkSpeed = 3.0f;
// Turning speed at "Turn" 1, clockwise seen from above. [Units: degrees/s]
inline constexpr float kTurnSpeed = 180.0f;
// Length of the cheering clip, played once. [Units: seconds]
inline constexpr float kCheerClipLength = 2.0f;

// A new controller asset for one character:
// - Walking -> Fishing when "IsFishing"; Fishing -> Catching when "CatchFish";
// - Fishing or Catching -> Walking when "IsFishing" is false;
// - any state -> Cheering when "Cheer"; Cheering -> Walking when "Cheer" is false. Leaving
//   Cheering removes the landed fish, so the moment it is left is game state: no state of the
//   look may stand between Cheering and Walking.
platform::Asset<platform::AnimationController> MakeCharacterAnimation();

// ---- Clips of the character's model ----
// What the model's clips show in each state: Walking plays "idle", with "turn" laid over by the
// size of "Turn" and "walk" by the size of "Forward"; Fishing plays "cast" once and holds it;
// Catching loops "reel"; Cheering loops "cheer".
std::vector<platform::StateClips> CharacterClips();

}  // namespace character_animation
