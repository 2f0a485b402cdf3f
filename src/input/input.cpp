/*
 * Holds raw pointer, text and backspace events in a queue until the engine applies them. The
 * queueing calls all end in Queue; Apply then takes each event in order and updates the primary
 * pointer, the touch facade and last the widgets, while ApplyWhilePaused feeds the widgets alone.
 * The touch facade's track list decides whether a finger is touching, so both ways of applying the
 * queue ask it first.
 */
#include "input/input.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "core/engine_core.h"

namespace platform {

Input::Input(EngineCore& engineCore)
    : _engineCore(engineCore), _touch(engineCore), _ui(engineCore.Service<UiEventSystem>()) {}

// ---- Queueing ---------------------------------------------------------------------------

void Input::QueuePointerDown(int fingerId, glm::vec2 screenPosition) {
    Queue({InputEvent::Kind::PointerDown, fingerId, screenPosition, {}});
}

void Input::QueuePointerMove(int fingerId, glm::vec2 screenPosition) {
    Queue({InputEvent::Kind::PointerMove, fingerId, screenPosition, {}});
}

void Input::QueuePointerUp(int fingerId, glm::vec2 screenPosition) {
    Queue({InputEvent::Kind::PointerUp, fingerId, screenPosition, {}});
}

void Input::QueueText(std::string_view utf8) {
    if (!utf8.empty()) {
        Queue({InputEvent::Kind::Text, 0, {}, std::string(utf8)});
    }
}

void Input::QueueBackspace() {
    Queue({InputEvent::Kind::Backspace, 0, {}, {}});
}

void Input::Queue(InputEvent event) {
    // One check covers every event, so a NaN or infinite position never reaches the distance and
    // widget code. Text and backspace events queued above carry (0, 0) and pass.
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
        _engineCore.Errors().Log("input: dropped a pointer event of finger " +
                                 std::to_string(event.fingerId) +
                                 " whose position is not a finite number");
        return;
    }
    _queue.push_back(std::move(event));
}

// ---- Applying -----------------------------------------------------------------------------

void Input::Apply() {
    // Both flags describe one Apply only. A down and an up of the same lone finger queued together
    // leave both true, with no finger held.
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    const double now = _engineCore.Clock().UnscaledTime();
    // Swap first: events queued by handlers wait for the next frame.
    const std::vector<InputEvent> events = std::exchange(_queue, {});
    for (const InputEvent& event : events) {
        // The hook runs before the event takes effect, and also gets moves and ups that ApplyEvent
        // then ignores.
        if (_eventApplied) {
            _eventApplied(event);
        }
        ApplyEvent(event, now);
    }
    // Runs even when nothing was queued, since a finger resting still is owed its update too.
    _touch.EndFrame(now);
}

void Input::ApplyWhilePaused() {
    std::vector<InputEvent> events = std::exchange(_queue, {});
    std::vector<InputEvent> waiting;
    for (InputEvent& event : events) {
        const bool pointer = event.kind == InputEvent::Kind::PointerDown ||
                             event.kind == InputEvent::Kind::PointerMove ||
                             event.kind == InputEvent::Kind::PointerUp;
        if (pointer && _touch.Find(event.fingerId) != nullptr) {
            // The hook is not called here: it gets a waiting event once, when that event is
            // finally applied. If finger 1 was down before the pause, its up waits here, while a
            // new finger 2 can still press a widget.
            waiting.push_back(std::move(event));
            continue;
        }
        if (_eventApplied) {
            _eventApplied(event);
        }
        ApplyToWidgets(event);
    }
    // Events queued by handlers meanwhile come after the waiting ones.
    std::move(_queue.begin(), _queue.end(), std::back_inserter(waiting));
    _queue = std::move(waiting);
}

void Input::ApplyToWidgets(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            _ui.PointerDown(event.fingerId, event.position);
            break;
        case InputEvent::Kind::PointerMove:
            _ui.PointerMove(event.fingerId, event.position);
            break;
        case InputEvent::Kind::PointerUp:
            _ui.PointerUp(event.fingerId, event.position);
            break;
        case InputEvent::Kind::Text:
            _ui.TypeText(event.text);
            break;
        case InputEvent::Kind::Backspace:
            _ui.Backspace();
            break;
    }
}

void Input::ApplyEvent(const InputEvent& event, double now) {
    const bool touching = _touch.Find(event.fingerId) != nullptr;
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            if (touching) {
                // The backend lost this finger's up: lift it where it was last.
                ApplyEvent({InputEvent::Kind::PointerUp,
                            event.fingerId,
                            _touch.Find(event.fingerId)->finger.screenPosition,
                            {}},
                           now);
            }
            // After the lift above the list may be empty again, so a lone finger whose up was lost
            // becomes primary anew, and the frame reports both a release and a press. Otherwise
            // the primary is not handed over: with fingers 1 and 2 down, lifting 1 leaves none,
            // and a finger 3 does not become primary while 2 stays.
            if (_touch._tracks.empty()) {
                _primaryFinger = event.fingerId;
                _pressedThisFrame = true;
                _pointerPosition = event.position;
            }
            _touch.Down(event.fingerId, event.position, now);
            break;
        case InputEvent::Kind::PointerMove:
            if (!touching) {
                // Returning instead of breaking keeps a stray move from the widgets as well.
                return;
            }
            if (_primaryFinger == event.fingerId) {
                _pointerPosition = event.position;
            }
            _touch.Move(event.fingerId, event.position);
            break;
        case InputEvent::Kind::PointerUp:
            if (!touching) {
                return;
            }
            if (_primaryFinger == event.fingerId) {
                _primaryFinger.reset();
                _releasedThisFrame = true;
                _pointerPosition = event.position;
            }
            _touch.Up(event.fingerId, event.position, now);
            break;
        case InputEvent::Kind::Text:
        case InputEvent::Kind::Backspace:
            break;
    }
    ApplyToWidgets(event);
}

}  // namespace platform
