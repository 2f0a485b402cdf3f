// A fixture for the screens and the HUD: builds a HUD with its two buttons and its catch-gauge
// object, panels under it, a screen manager with its joystick and screens under it, the objects
// the game phases drive, and presses of the primary pointer. Build inside a Scene::BuildScope so
// that fields are set before hooks run.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "core/game_object.h"
#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "player/camera_manager.h"
#include "render_model/virtual_camera.h"
#include "support/enable_probe.h"
#include "support/engine_fixture.h"
#include "support/phase_scene.h"
#include "ui/big_objective_bubble.h"
#include "ui/hud.h"
#include "ui/small_objective_panel.h"
#include "ui/transition_screen.h"
#include "ui/ui_manager.h"
#include "widgets/text_label.h"

class UiSceneTest : public EngineTest {
  protected:
    // The middle of the default display. [Units: pixels]
    static constexpr glm::vec2 kScreenMiddle{540.0f, 960.0f};

    // ---- HUD ----
    // "HUD" with a Hud whose buttons and catch-gauge object are children of it.
    Hud& AddHud() {
        platform::GameObject& object = Create("HUD");
        Hud& hud = object.AddComponent<Hud>();
        hud.iceCuttingButton = &Create("IceCuttingButton", &object.transform());
        hud.continueFishingButton = &Create("ContinueFishingButton", &object.transform());
        hud.catchingfishProgress = &Create("CatchingFishProgress", &object.transform());
        return hud;
    }
    // A panel on a new object under `parent`.
    template <class Panel>
    Panel& AddPanel(platform::GameObject& parent, const char* name) {
        return Create(name, &parent.transform()).AddComponent<Panel>();
    }
    template <class Panel>
    Panel& AddPanel(Hud& hud, const char* name) {
        return AddPanel<Panel>(hud.gameObject(), name);
    }
    // An objective panel with a text label on a child object "Text".
    template <class Panel>
    Panel& AddLabelledPanel(Hud& hud, const char* name) {
        Panel& panel = AddPanel<Panel>(hud, name);
        Create("Text", &panel.transform()).template AddComponent<platform::TextLabel>();
        return panel;
    }
    static platform::TextLabel& LabelOf(const platform::Component& panel) {
        return *panel.transform().GetChild(0).gameObject().GetComponent<platform::TextLabel>();
    }

    // ---- Screens ----
    // "UI" with a UIManager and its joystick object "Joystick" (a child, holding no screen).
    UIManager& AddUiManager() {
        platform::GameObject& object = Create("UI");
        UIManager& manager = object.AddComponent<UIManager>();
        manager.joystick = &Create("Joystick", &object.transform());
        return manager;
    }
    template <class Screen>
    Screen& AddScreen(platform::GameObject& parent, const char* name) {
        return Create(name, &parent.transform()).AddComponent<Screen>();
    }
    // A transition screen with its blocker (authored hidden) and scaling image children.
    TransitionScreen& AddTransitionScreen(platform::GameObject& parent) {
        TransitionScreen& screen = AddScreen<TransitionScreen>(parent, "Transition");
        Create("Blocker", &screen.transform()).SetActive(false);
        Create("Image", &screen.transform());
        return screen;
    }

    // ---- Game phases ----
    // What the phase commands of GameManager drive besides the HUD and the screens: the game
    // manager with its tuning record, the camera manager's six cameras, the character's fishing
    // flow with its pole, and the ice cutter.
    void AddPhaseObjects() {
        GameManager& game = Create("GameManager").AddComponent<GameManager>();
        game.gameConfig = platform::Asset<GameConfig>::Make();
        CameraManager& cameras = Create("Cameras").AddComponent<CameraManager>();
        for (platform::Ref<platform::VirtualCamera>* camera :
             {&cameras.followCam, &cameras.thirdPersonCam, &cameras.iceCuttingCam,
              &cameras.fishingLeftSideCam, &cameras.fishingRightSideCam, &cameras.ftueCam}) {
            *camera =
                &Create("Camera", &cameras.transform()).AddComponent<platform::VirtualCamera>();
        }
        AddCharacter(scene());
        Create("IceCutter").AddComponent<IceCutter>();
    }

    // ---- Input ----
    // The primary pointer goes down in one frame.
    void PressFrame(glm::vec2 at = kScreenMiddle) {
        engine->GetInput().QueuePointerDown(0, at);
        Step();
    }
    // A press frame, then a frame in which the pointer lifts.
    void Tap(glm::vec2 at = kScreenMiddle) {
        PressFrame(at);
        engine->GetInput().QueuePointerUp(0, at);
        Step();
    }
};

// Runs `onPress` in its update when the primary pointer was pressed in that frame. Created
// before other objects, it updates before them in the same frame.
class PressProbe : public platform::Component {
  public:
    std::function<void()> onPress;

  protected:
    void OnUpdate() override {
        if (engine().GetInput().PointerPressedThisFrame() && onPress) {
            onPress();
        }
    }
};
