/*
 * Routes pointer events and typed text to widgets. A press finds its target by hit testing, sets
 * or clears the focus and records a capture for that finger. Later moves find their widget through
 * the capture rather than the position, so a drag goes on outside the widget's rectangle. The
 * release ends the capture and clicks only if its point still resolves to the captured widget.
 * Text ignores captures and goes to the focused input.
 */
#include "widgets/ui_event_system.h"

#include <algorithm>

#include "core/engine_core.h"
#include "widgets/text_input.h"

namespace platform {

namespace {

// The length of the UTF-8 character that starts `text`: 1 for a stray or broken byte, so that
// any text splits without loss.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte gives the length: 0xC3 falls below 0xE0 and means 2 bytes, 0xE2 means 3. A
    // continuation byte (0x80 to 0xBF) in lead position falls below 0xC0 and counts as 1.
    const std::size_t length = lead < 0xC0   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF8 ? 4
                                             : 1;
    // A sequence cut off by the end of the text is split byte by byte; this check also keeps the
    // loop below within the view.
    if (length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

}  // namespace

std::vector<UiWidget*> WidgetsInDrawingOrder(const Scene& scene) {
    std::vector<UiWidget*> widgets;
    for (const GameObject* root : scene.Roots()) {
        for (UiWidget* widget : root->GetComponentsInChildren<UiWidget>()) {
            if (widget->Enabled()) {
                widgets.push_back(widget);
            }
        }
    }
    return widgets;
}

// ---- Hit testing --------------------------------------------------------------------------

UiWidget* UiEventSystem::HitTest(glm::vec2 screenPoint) const {
    const auto widgets = WidgetsInDrawingOrder(_engineCore.GetScene());
    // Walked backwards because the last widget drawn is on top.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        const UiRect* rect = (*it)->Rect();
        if ((*it)->IsHitTarget() && rect != nullptr && rect->Contains(screenPoint)) {
            return *it;
        }
    }
    return nullptr;
}

UiSelectable* UiEventSystem::PressTarget(glm::vec2 screenPoint) const {
    UiWidget* hit = HitTest(screenPoint);
    if (hit == nullptr) {
        return nullptr;
    }
    // Returned even when not interactable, so such a widget absorbs the press instead of passing
    // it to a selectable above it in the hierarchy.
    if (auto* selectable = dynamic_cast<UiSelectable*>(hit)) {
        return selectable;
    }
    // An image or a label passes the press to the selectable it belongs to.
    for (const Transform* at = &hit->transform(); at != nullptr; at = at->Parent()) {
        for (const auto& component : at->gameObject().Components()) {
            auto* selectable = dynamic_cast<UiSelectable*>(component);
            if (selectable != nullptr && selectable->Enabled()) {
                return selectable;
            }
        }
    }
    return nullptr;
}

// ---- Focus --------------------------------------------------------------------------------

TextInput* UiEventSystem::Focused() const {
    return _focused.Get();
}

void UiEventSystem::SetFocused(TextInput* input) {
    _focused = input != nullptr && input->IsActiveAndEnabled() ? input : nullptr;
}

// ---- Pointer ------------------------------------------------------------------------------

void UiEventSystem::PointerDown(int fingerId, glm::vec2 position) {
    UiSelectable* target = PressTarget(position);
    auto* input = dynamic_cast<TextInput*>(target);
    // Runs before the null check below, so a press on empty space also clears the focus, as does
    // one on an input that is not interactable.
    SetFocused(input != nullptr && input->Interactable() ? input : nullptr);
    // Keeps at most one capture per finger, even if a second press arrives without a release in
    // between.
    std::erase_if(_captures, [&](const Capture& capture) { return capture.fingerId == fingerId; });
    if (target == nullptr) {
        return;
    }
    _captures.push_back({fingerId, target, position});
    if (UiSelectable* receiver = Receiver(_captures.back())) {
        _engineCore.Guard("ui: pointer down", [&] {
            receiver->OnPointerDown({fingerId, position, position});
        });
    }
}

void UiEventSystem::PointerMove(int fingerId, glm::vec2 position) {
    const Capture* capture = FindCapture(fingerId);
    if (capture == nullptr) {
        return;
    }
    // Built before the handler runs, so the callback does not depend on the capture staying in the
    // vector.
    const UiPointer pointer{fingerId, position, capture->pressPosition};
    if (UiSelectable* receiver = Receiver(*capture)) {
        _engineCore.Guard("ui: pointer drag", [&] { receiver->OnPointerDrag(pointer); });
    }
}

void UiEventSystem::PointerUp(int fingerId, glm::vec2 position) {
    const Capture* found = FindCapture(fingerId);
    if (found == nullptr) {
        return;
    }
    // Copied because the erase below invalidates the pointer. The capture is gone before the
    // handler runs, and also when no click follows.
    const Capture capture = *found;
    std::erase_if(_captures, [&](const Capture& entry) { return entry.fingerId == fingerId; });
    UiSelectable* receiver = Receiver(capture);
    if (receiver != nullptr && PressTarget(position) == receiver) {
        const UiPointer pointer{fingerId, position, capture.pressPosition};
        _engineCore.Guard("ui: click", [&] { receiver->OnPointerClick(pointer); });
    }
}

UiEventSystem::Capture* UiEventSystem::FindCapture(int fingerId) {
    const auto found =
        std::find_if(_captures.begin(), _captures.end(),
                     [&](const Capture& capture) { return capture.fingerId == fingerId; });
    return found == _captures.end() ? nullptr : &*found;
}

// Checked at each event, not just at the press: a widget disabled in mid-drag gets no callbacks,
// but its capture stays, so they resume if it is enabled again before the release.
UiSelectable* UiEventSystem::Receiver(const Capture& capture) {
    UiSelectable* widget = capture.widget.Get();
    return widget != nullptr && widget->IsActiveAndEnabled() && widget->Interactable() ? widget
                                                                                       : nullptr;
}

// ---- Typing -------------------------------------------------------------------------------

void UiEventSystem::TypeText(std::string_view utf8) {
    // One delivery per character: each is an edit of its own, and one failing handler does not
    // lose the characters after it. The focus is asked again for each, as a handler may move it.
    while (!utf8.empty()) {
        const std::string_view character = utf8.substr(0, CharacterLength(utf8));
        // Advances before delivery, so the loop moves on whatever the handler does; `character`
        // still views the caller's text.
        utf8.remove_prefix(character.size());
        TextInput* input = Focused();
        if (input == nullptr || !input->Interactable()) {
            return;
        }
        _engineCore.Guard("ui: typing", [&] { input->Type(character); });
    }
}

void UiEventSystem::Backspace() {
    TextInput* input = Focused();
    if (input != nullptr && input->Interactable()) {
        _engineCore.Guard("ui: backspace", [&] { input->Backspace(); });
    }
}

}  // namespace platform
