/*
 * Ties a button's click event to an action stored on a component beside it.
 */
#include "ui/click_binding.h"

#include <utility>

#include "core/errors.h"
#include "widgets/button.h"

void ClickBinding::OnCreate() {
    auto* button = gameObject().GetComponent<platform::Button>();
    if (button == nullptr) {
        throw platform::EmptyReferenceError("click binding on '" + gameObject().Name() +
                                            "': the object has no Button");
    }
    _click = button->OnClick.Connect([this] {
        // The action is read at click time, so BindClick can set it after adding the component.
        if (action) {
            action();
        }
    });
}

void BindClick(platform::GameObject& button, std::function<void()> action) {
    button.AddComponent<ClickBinding>().action = std::move(action);
}
