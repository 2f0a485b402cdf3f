// Turns a finger-drawn loop on the ice into a hole. While its scene object is active the cutter
// takes finger input (the cutting phase); while inactive it takes none. A closed loop becomes a
// cut piece (ice_cut_piece.h), ends the cutting phase and raises OnIceCutComplete.
#pragma once

#include "core/asset.h"
#include "core/event.h"
#include "game_manager/singleton.h"
#include "input/touch_input.h"
#include "render_model/camera.h"
#include "render_model/line_renderer.h"
#include "render_model/material.h"

class IceCutter : public Singleton<IceCutter> {
  public:
    // ---- Drawing limits ----
    // Farthest a finger's ray looks for the ice. [Units: world units]
    static constexpr float kRayDistance = 1000.0f;
    // Height of the line's points above what the ray hit. [Units: world units]
    static constexpr float kLineLift = 0.01f;
    // Farthest the line's last point may be from its first for the loop to count as closed
    // (this distance included). [Units: world units]
    static constexpr float kClosingDistance = 1.0f;

    // ---- Events ----
    // Raised once per completed cut, after the cutting phase has ended.
    static inline platform::Event<> OnIceCutComplete;

    // ---- Set in the scene ----
    platform::Ref<platform::LineRenderer> line;           // the drawn path, in world coordinates
    platform::Ref<platform::Camera> cam;                  // projects finger positions
    platform::Asset<platform::Material> cutMaskMaterial;  // given to every face of a piece

    // ---- Results ----
    // The "Center" marker of the latest cut piece; empty until the first cut.
    platform::Ref<platform::GameObject> LastCut;
    // True once a finger's ray has hit something since the last completed cut.
    bool HasDrawnSomething() const { return _hasDrawnSomething; }

    // ---- Touch handlers (registered while the object is active) ----
    // Any finger touching clears the line.
    void OnFingerDown(const platform::Finger& finger);
    // Every frame for every touching finger: samples where its ray meets a collider.
    void OnFingerUpdate(const platform::Finger& finger);
    // Any finger lifting: a closed line of 3 points or more becomes a cut piece.
    void OnFingerUp(const platform::Finger& finger);

  protected:
    // Makes the line use world coordinates and clears it.
    void OnCreate() override;
    // Clears the line and registers the three handlers, each exactly once.
    void OnEnable() override;
    // Removes the handlers.
    void OnDisable() override;

  private:
    void ClearLine();

    bool _hasDrawnSomething = false;
    platform::Connection _fingerDown;
    platform::Connection _fingerUpdate;
    platform::Connection _fingerUp;
};
