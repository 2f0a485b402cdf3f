// Input: backends (a window or a headless script) queue raw pointer events and typed text; the
// engine applies the queue in frame phase 2. From it come the primary pointer's state, the touch
// facade's finger events (touch_input.h) and the presses and typing of widgets (ui_event_system.h).
//
// Positions are in pixels of the display, origin at the bottom left, y up. Each queued pointer
// event goes first to the touch facade, then to the widgets. Events queued while the queue is
// being applied (by a handler) wait for the next frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "input/touch_input.h"
#include "widgets/ui_event_system.h"

namespace platform {

class EngineCore;

// One raw input event as a backend queues it.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Text, Backspace };
    Kind kind = Kind::PointerDown;
    int fingerId = 0;          // pointer events
    glm::vec2 position{0.0f};  // pointer events [Units: pixels]
    std::string text;          // Text: UTF-8
};

class Input {
  public:
    explicit Input(EngineCore& engineCore);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- Queueing raw events (backends, test scripts) ----
    // A finger (or the mouse, with an id of its own) touches the screen. A second down for a
    // finger that is already touching first lifts it where it was.
    void QueuePointerDown(int fingerId, glm::vec2 screenPosition);
    // A touching finger moved; moves of fingers that are not touching are ignored.
    void QueuePointerMove(int fingerId, glm::vec2 screenPosition);
    // A touching finger lifted; ups of fingers that are not touching are ignored.
    void QueuePointerUp(int fingerId, glm::vec2 screenPosition);
    // Text typed on a keyboard (UTF-8); it goes to the focused text input, one edit per character.
    void QueueText(std::string_view utf8);
    // The backspace key: removes the focused text input's last character.
    void QueueBackspace();
    // Any of the events above, with the same checks.
    void Queue(InputEvent event);

    // Called with every queued event as the queue applies it, in order (a recorder writes down
    // what the game took). Events a backend queued and the queue dropped are not passed.
    void OnEventApplied(std::function<void(const InputEvent&)> hook) {
        _eventApplied = std::move(hook);
    }

    // ---- Primary pointer ----
    // The primary pointer is a finger that touched while no other did, until it lifts; fingers
    // that touch meanwhile are never primary.
    // True in the frame in which the primary pointer went down, wherever (over a widget too).
    bool PointerPressedThisFrame() const { return _pressedThisFrame; }
    // True in the frame in which the primary pointer lifted.
    bool PointerReleasedThisFrame() const { return _releasedThisFrame; }
    // The primary pointer touches the screen.
    bool PointerHeld() const { return _primaryFinger.has_value(); }
    // Where the primary pointer is, or was last. [Units: pixels]
    glm::vec2 PointerPosition() const { return _pointerPosition; }

    // ---- Fingers and widgets ----
    TouchInput& Touch() { return _touch; }
    UiEventSystem& Ui() { return _ui; }

    // ---- Frame phase 2 (called by the engine) ----
    // Applies the queued events in order and raises the input events they imply.
    void Apply();
    // Instead of Apply while the game is paused: the queued events go to the widgets only (the
    // primary pointer and the touch facade stay as they were), except the pointer events of
    // fingers the touch facade follows, which stay queued, in order, for the first Apply.
    void ApplyWhilePaused();

  private:
    void ApplyEvent(const InputEvent& event, double now);
    void ApplyToWidgets(const InputEvent& event);

    EngineCore& _engineCore;
    TouchInput _touch;
    UiEventSystem& _ui;  // the engine's service, which widgets reach too
    std::vector<InputEvent> _queue;
    std::function<void(const InputEvent&)> _eventApplied;
    std::optional<int> _primaryFinger;
    glm::vec2 _pointerPosition{0.0f};
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
};

}  // namespace platform
