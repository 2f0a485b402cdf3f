// The float on the fishing line: while the hook is under the water it floats in the hole at the
// water line above the hook, bobbing gently, and dips when a fish takes the hook. Drawn only: it
// moves and shows its own object and changes nothing the game reads.
#pragma once

#include "core/component.h"
#include "core/event.h"
#include "core/game_object.h"
#include "core/object.h"
#include "render_model/renderer.h"

class Fish;

class Bobber : public platform::Component {
  public:
    // ---- Tunables ----
    // Height of the water in a hole. [Units: world units]
    static constexpr float kWaterLine = -0.05f;
    // The gentle bob: its height and its period. [Units: world units; seconds]
    static constexpr float kBobHeight = 0.01f;
    static constexpr float kBobPeriod = 1.6f;
    // The dip when a fish bites: how deep and for how long. [Units: world units; seconds]
    static constexpr float kDipDepth = 0.06f;
    static constexpr float kDipDuration = 0.8f;

    // ---- Set in the scene ----
    // The hook the bobber floats above.
    platform::Ref<platform::GameObject> hook;
    // The bobber's look, shown only while it floats.
    platform::Ref<platform::Renderer> look;

    // ---- State (drawn only) ----
    bool Floating() const { return _floating; }

  protected:
    // Listens for the bite.
    void OnCreate() override;
    // After the hook has moved this frame: floats or hides.
    void OnLateUpdate() override;

  private:
    void OnBite(Fish& fish);

    platform::Connection _bite;
    bool _floating = false;
    bool _lookSet = false;   // the look has been shown or hidden as _floating says
    float _time = 0.0f;      // game time spent floating [Units: seconds]
    float _dipTime = -1.0f;  // time since the bite; < 0: no dip [Units: seconds]
};
