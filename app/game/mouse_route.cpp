#include "game/mouse_route.h"

#include "sim/scene_lookup.h"
#include "ui/virtual_joystick.h"
#include "widgets/ui_rect.h"
#include "window/sdl_window.h"

namespace {

window::MouseAction ToMouse(InputRoute::Action action) {
    switch (action) {
        case InputRoute::Action::Press:
            return window::MouseAction::Press;
        case InputRoute::Action::Move:
            return window::MouseAction::Move;
        case InputRoute::Action::Release:
            break;
    }
    return window::MouseAction::Release;
}

}  // namespace

void MouseRoute::Pointer(Action action, glm::vec2 pixel) {
    if (action == Action::Press) {
        LetGoOfJoystick();
    }
    if (action != Action::Move) {
        _pressedElsewhere = action == Action::Press;
    }
    _window.PushMouse(ToMouse(action), pixel);
}

void MouseRoute::Joystick(glm::vec2 axes) {
    const auto* joystick = FindAnyComponent<VirtualJoystick>(_simulator.GetEngine().GetScene());
    const auto* rect =
        joystick != nullptr ? joystick->gameObject().GetComponent<platform::UiRect>() : nullptr;
    if (axes == glm::vec2(0.0f) || rect == nullptr || !joystick->IsActiveAndEnabled() ||
        _pressedElsewhere) {
        LetGoOfJoystick();
        return;
    }
    const platform::PixelRect area = rect->ScreenRect();
    const glm::vec2 target = area.Center() + axes * (area.Width() / 2.0f);
    if (!_dragAt) {
        _window.PushMouse(window::MouseAction::Press, area.Center());
    }
    if (_dragAt != target) {
        _window.PushMouse(window::MouseAction::Move, target);
        _dragAt = target;
    }
}

void MouseRoute::LetGoOfJoystick() {
    if (_dragAt) {
        _window.PushMouse(window::MouseAction::Release, *_dragAt);
        _dragAt.reset();
    }
}
