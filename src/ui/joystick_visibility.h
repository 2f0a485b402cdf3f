// Draws or hides the on-screen joystick's two images, as the tuning record asks; the joystick
// works either way. Activating the whole joystick belongs to the screen manager.
#pragma once

#include "core/object.h"
#include "widgets/image.h"

class JoystickVisibility : public platform::Component {
  public:
    // ---- Set in the scene ----
    platform::Ref<platform::Image> joystickBg;
    platform::Ref<platform::Image> joystickHandle;

    // Switches the drawing of both images on or off.
    void ShowJoystick(bool show);

  protected:
    // Applies showJoystick of the tuning record.
    void OnCreate() override;
};
