// The character of the game scene: its animation, movement and fishing flow, the pole with its
// line, models and hook rig, and the looks the world content gives them.
#include "animation/animator.h"
#include "model/skeleton_animator.h"
#include "physics/sphere_collider.h"
#include "player/bobber.h"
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
#include "render_model/skinned_mesh_renderer.h"
#include "scene/game_scene_parts.h"

using platform::GameObject;
using platform::Scene;

namespace {

// The character's shadow lies on the ice's surface. [Units: world units]
constexpr float kCharacterShadowRadius = 0.6f;
constexpr float kIceSurfaceHeight = 0.0f;

// Gives `object` the model's mesh and a material of its own: the model's, named `name` and tinted
// `tint`. Without a model, only the material.
platform::MeshRenderer& AddModelLook(GameObject& object, const ModelReference& model,
                                     const std::string& name, glm::vec4 tint) {
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.sharedMaterial =
        model ? platform::Asset<platform::Material>::Make(*model.model->material)
              : platform::Asset<platform::Material>::Make();
    renderer.sharedMaterial->name = name;
    renderer.sharedMaterial->color = tint;
    if (model) {
        object.AddComponent<platform::MeshFilter>().mesh = model.model->mesh;
    }
    return renderer;
}

// Objects for the models of `models` under `parent`, each drawn in its colour.
std::vector<platform::Ref<GameObject>> AddModels(GameObject& parent,
                                                 const std::vector<GearModel>& models) {
    std::vector<platform::Ref<GameObject>> objects;
    for (const GearModel& model : models) {
        GameObject& object = parent.scene().CreateObject(model.name, &parent.transform());
        AddModelLook(object, model.model, model.name, model.color);
        objects.emplace_back(&object);
    }
    return objects;
}

// The character's skinned body, posed by its animator's state.
void AddCharacterBody(GameObject& character, const ModelReference& model) {
    if (!model) {
        return;
    }
    auto& body = character.AddComponent<platform::SkinnedMeshRenderer>();
    body.sharedMesh = model.model->mesh;
    body.sharedMaterial = model.model->material;
    auto& clips = character.AddComponent<platform::SkeletonAnimator>();
    clips.model = model.model;
    clips.table = character_animation::CharacterClips();
}

// "Bobber": floats above the hook while it is in the water.
void AddBobber(Scene& scene, GameObject& hook, const ModelReference& model) {
    GameObject& object = scene.CreateObject("Bobber");
    Bobber& bobber = object.AddComponent<Bobber>();
    bobber.hook = &hook;
    bobber.look = &AddModelLook(object, model, "Bobber", glm::vec4(1.0f));
}

}  // namespace

GameObject& AddCharacter(Scene& scene, const GearContent& gear, const WorldContent& world) {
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
    pole.baitMeshes = AddModels(hook, gear.baits);  // a bait hangs from the hook

    AddCharacterBody(character, world.character);
    if (world.hook) {
        AddModelLook(hook, world.hook, "Hook", glm::vec4(1.0f));
    }
    AddBobber(scene, hook, world.bobber);
    return character;
}

GearContent PlainGear() {
    GearContent gear;
    for (int i = 0; i < 3; ++i) {
        gear.poles.push_back({"PoleModel", glm::vec4(1.0f), {}});
        gear.baits.push_back({"BaitModel", glm::vec4(1.0f), {}});
    }
    return gear;
}
