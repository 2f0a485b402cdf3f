// The character of the game scene: its animation, movement and fishing flow, the pole with its
// line, models and hook rig.
#include "animation/animator.h"
#include "physics/sphere_collider.h"
#include "player/character_animation.h"
#include "player/fishing_hook.h"
#include "player/fishing_pole.h"
#include "player/player_controller.h"
#include "player/player_fishing.h"
#include "player/player_hook.h"
#include "render_model/blob_shadow.h"
#include "render_model/line_renderer.h"
#include "render_model/material.h"
#include "render_model/mesh_renderer.h"
#include "scene/game_scene_parts.h"

using platform::GameObject;
using platform::Scene;

namespace {

// The character's shadow lies on the ice's surface. [Units: world units]
constexpr float kCharacterShadowRadius = 0.6f;
constexpr float kIceSurfaceHeight = 0.0f;

// Objects for the models of `models` under the pole, each drawn in its colour.
std::vector<platform::Ref<GameObject>> AddModels(GameObject& pole,
                                                 const std::vector<GearModel>& models) {
    std::vector<platform::Ref<GameObject>> objects;
    for (const GearModel& model : models) {
        GameObject& object = pole.scene().CreateObject(model.name, &pole.transform());
        auto& renderer = object.AddComponent<platform::MeshRenderer>();
        renderer.sharedMaterial = platform::Asset<platform::Material>::Make();
        renderer.sharedMaterial->name = model.name;
        renderer.sharedMaterial->color = model.color;
        objects.emplace_back(&object);
    }
    return objects;
}

}  // namespace

GameObject& AddCharacter(Scene& scene, const GearContent& gear) {
    GameObject& character = scene.CreateObject("Character");
    character.AddComponent<platform::Animator>().SetController(
        character_animation::MakeCharacterAnimation());
    character.AddComponent<PlayerController>();
    character.AddComponent<PlayerFishing>();
    PlayerHook& playerHook = character.AddComponent<PlayerHook>();
    auto& shadow = character.AddComponent<platform::BlobShadow>();
    shadow.radius = kCharacterShadowRadius;
    shadow.surfaceHeight = kIceSurfaceHeight;

    GameObject& poleObject = scene.CreateObject("FishingPole", &character.transform());
    poleObject.transform().SetLocalPosition(kPoleOnCharacter);
    FishingPole& pole = poleObject.AddComponent<FishingPole>();
    pole.fishingLine = &poleObject.AddComponent<platform::LineRenderer>();
    pole.fishingLine->width = FishingPole::kLineWidth;
    pole.fishingLine->color = FishingPole::kLineColor;
    pole.fishingLine->sag = FishingPole::kLineSag;
    pole.fishingPoleEnd = &scene.CreateObject("FishingPoleEnd", &poleObject.transform());
    pole.fishingPoleEnd->transform().SetLocalPosition(kPoleTipOnPole);

    GameObject& hook = scene.CreateObject("Hook", &poleObject.transform());
    hook.SetTag("Hook");
    hook.transform().SetLocalPosition(kPoleTipOnPole);
    hook.AddComponent<platform::SphereCollider>().SetRadius(kHookRadius);
    hook.AddComponent<FishingHook>();
    pole.hook = &hook;
    playerHook.hook = &hook;
    playerHook.caughtFishParent = &scene.CreateObject("CaughtFishParent", &hook.transform());

    pole.fishingPoleMeshes = AddModels(poleObject, gear.poles);
    pole.baitMeshes = AddModels(poleObject, gear.baits);
    return character;
}

GearContent PlainGear() {
    GearContent gear;
    for (int i = 0; i < 3; ++i) {
        gear.poles.push_back({"PoleModel", glm::vec4(1.0f)});
        gear.baits.push_back({"BaitModel", glm::vec4(1.0f)});
    }
    return gear;
}
