// Keeps a world-space UI object facing the main camera the way it was authored: every frame its
// world rotation is the camera's rotation times its own rotation at start.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "core/object.h"
#include "render_model/camera.h"

class BillBoardUI : public platform::Component {
  protected:
    // Takes the main camera (kept even if another becomes main later) and the object's world
    // rotation. Without a main camera it reports the fault once and the object stays as it is.
    void OnStart() override;
    void OnUpdate() override;

  private:
    platform::Ref<platform::Camera> _cam;
    glm::quat _originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
