// The tutorial's pointing hand: over and over, it presses in the area where dragging walks, drags
// forward and to the side, lets go, moves to the cut button, taps it twice and goes back. It only
// moves and sizes its own rectangle, on the game clock; nothing the game plays by changes.
#pragma once

#include <glm/vec2.hpp>

#include "core/component.h"
#include "core/object.h"
#include "widgets/ui_rect.h"

// Where the hand's fingertip is and how large it is drawn (pressing shrinks it a little).
struct HandPose {
    glm::vec2 tip{0.0f};  // [Units: display units]
    float scale = 1.0f;   // [Units: factor]
};

// One cycle of the hand's moves lasts this long. [Units: seconds]
inline constexpr float kTutorialHandCycle = 5.0f;
// The hand's size while pressing, against its size at rest. [Units: factor]
inline constexpr float kTutorialHandPressScale = 0.85f;

// The pose `time` seconds into the moves (any time; the moves repeat every cycle), for the walking
// area `walk` and the button `target`, both in display units.
HandPose TutorialHandPoseAt(float time, const platform::PixelRect& walk,
                            const platform::PixelRect& target);

class TutorialHand : public platform::Component {
  public:
    // ---- Set in the scene ----
    // Where dragging walks (the joystick's rectangle), and the button to tap.
    platform::Ref<platform::UiRect> walkArea;
    platform::Ref<platform::UiRect> target;
    // The hand's size at rest. [Units: display units]
    glm::vec2 size{170.0f, 170.0f};

  protected:
    // Starts the moves from their beginning.
    void OnEnable() override;
    void OnUpdate() override;

  private:
    // Places the hand's rectangle (pivot at the fingertip) at the pose of `_time`.
    void Apply();

    float _time = 0.0f;
};
