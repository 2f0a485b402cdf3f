// Sends pointer presses and typed text to widgets. A press goes to the topmost hit target under
// the pointer (drawing order: hierarchy order, depth first, later on top) among enabled widgets of
// active objects; from there to the nearest selectable on that object or an ancestor. A click is a
// press and a release that both resolve to the same selectable. Typed text goes to the focused
// text input; a press on a text input focuses it, a press anywhere else clears the focus.
// One per engine, a service of its core (EngineCore::Service<UiEventSystem>()): Input feeds it
// the queued pointer events and text, and widgets ask it for the focus.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/object.h"
#include "widgets/ui_selectable.h"

namespace platform {

class EngineCore;
class Scene;
class TextInput;

// Enabled widgets of active objects in the scene, in drawing order (last drawn on top).
std::vector<UiWidget*> WidgetsInDrawingOrder(const Scene& scene);

class UiEventSystem {
  public:
    explicit UiEventSystem(EngineCore& engineCore) : _engineCore(engineCore) {}
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // ---- Hit testing ----
    // The topmost hit target under the point, or nullptr.
    UiWidget* HitTest(glm::vec2 screenPoint) const;
    // The selectable a press at the point goes to, or nullptr.
    UiSelectable* PressTarget(glm::vec2 screenPoint) const;

    // ---- Focus ----
    // The text input that receives typed text, or nullptr. An input loses the focus when it is
    // disabled, deactivated or destroyed.
    TextInput* Focused() const;
    void SetFocused(TextInput* input);

  private:
    friend class Input;

    // Called by Input while it applies the queue.
    void PointerDown(int fingerId, glm::vec2 position);
    void PointerMove(int fingerId, glm::vec2 position);
    void PointerUp(int fingerId, glm::vec2 position);
    void TypeText(std::string_view utf8);
    void Backspace();

    struct Capture {
        int fingerId;
        Ref<UiSelectable> widget;
        glm::vec2 pressPosition;
    };
    Capture* FindCapture(int fingerId);
    // The captured widget when it may still take pointer callbacks.
    static UiSelectable* Receiver(const Capture& capture);

    EngineCore& _engineCore;
    std::vector<Capture> _captures;  // one per finger that went down on a selectable
    Ref<TextInput> _focused;
};

}  // namespace platform
