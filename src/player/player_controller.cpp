/*
 * Turns the joystick into animator parameters every frame, in one of two ways chosen by the
 * configured camera angle. In third person the two axes go to "Forward" and "Turn"; otherwise the
 * stick's length sets "Forward" and its direction the heading. When the stick rests in that second
 * mode, a routine takes over "Forward" and runs it down.
 */
#include "player/player_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "core/game_object.h"
#include "game_manager/game_manager.h"
#include "player/game_input.h"

void PlayerController::InitializeComponents() {
    animator = gameObject().GetComponent<platform::Animator>();
}

void PlayerController::OnUpdate() {
    glm::vec2 stick = GameInput::Instance().GetJoystickValues();
    // A forward stick of 0.4 becomes 0.75, and 0.8 becomes 1.15, which the cap brings to 1. A
    // resting or backward stick gets no boost.
    if (stick.y > kBoostThreshold) {
        stick.y += kForwardBoost;
    }
    stick.y = std::min(stick.y, kForwardCap);

    if (GameManager::Instance().gameConfig->cameraAngle == CameraAngle::ThirdPerson) {
        animator->SetFloat(forwardAnimId, stick.y);
        animator->SetFloat(turnAnimId, std::abs(stick.x) < kTurnDeadZone ? 0.0f : stick.x);
        return;
    }
    UpdateForwardAnimation(stick);
    UpdateRotation(stick);
}

float PlayerController::GetJoystickAngle(glm::vec2 joystickValues) {
    // x is passed before y so that the angle is measured from straight up: (1, 0) gives 90, and
    // (-1, 0) gives -90, which becomes 270.
    const double radians =
        std::atan2(static_cast<double>(joystickValues.x), static_cast<double>(joystickValues.y));
    float degrees = static_cast<float>(radians / std::numbers::pi * 180.0);
    if (degrees < 0.0f) {
        degrees += 360.0f;
        // A tiny negative angle rounds up to a full turn; keep the result below 360.
        if (degrees >= 360.0f) {
            degrees = 0.0f;
        }
    }
    return degrees;
}

void PlayerController::UpdateForwardAnimation(glm::vec2 joystickValues) {
    if (joystickValues.x != 0.0f || joystickValues.y != 0.0f) {
        animator->SetFloat(forwardAnimId, glm::length(joystickValues));
    } else if (animator->GetFloat(forwardAnimId) > 0.0f && !isSlowingDown) {
        // Set before the routine starts, so that the following frames at rest do not start more
        // routines, each lowering the same parameter.
        isSlowingDown = true;
        StartRoutine(SlowDownSlowly());
    }
}

void PlayerController::UpdateRotation(glm::vec2 joystickValues) {
    // The angle of (0, 0) comes out as 0, so without this return a released stick would swing the
    // character to heading 0.
    if (joystickValues.x == 0.0f && joystickValues.y == 0.0f) {
        return;
    }
    glm::vec3 angles = transform().EulerAngles();
    angles.y = GetJoystickAngle(joystickValues);
    transform().SetEulerAngles(angles);
}

platform::Routine PlayerController::SlowDownSlowly() {
    while (true) {
        const float forward = animator->GetFloat(forwardAnimId);
        if (forward < kStoppedForward) {
            animator->SetFloat(forwardAnimId, 0.0f);
            isSlowingDown = false;
            co_return;
        }
        animator->SetFloat(forwardAnimId, forward - engine().Clock().DeltaTime());
        co_await platform::NextFrame();
    }
}
