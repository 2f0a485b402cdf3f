/*
 * Finds the text label of an objective panel by a recursive depth-first search and turns an empty
 * result into an error that names the panel.
 */
#include "ui/objective_label.h"

#include "core/errors.h"
#include "core/transform.h"

namespace {

platform::TextLabel* FindBelow(const platform::GameObject& object) {
    // The object's own label wins over those below it, and its own active state is not tested
    // here, which lets a hidden panel be searched.
    if (auto* label = object.GetComponent<platform::TextLabel>()) {
        return label;
    }
    for (const platform::Transform* child : object.transform().Children()) {
        const platform::GameObject& childObject = child->gameObject();
        // Skipping the child before the recursive call leaves out its whole subtree, even objects
        // in it that are active themselves.
        if (!childObject.ActiveSelf()) {
            continue;
        }
        if (auto* label = FindBelow(childObject)) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace

platform::Ref<platform::TextLabel> FindObjectiveLabel(const platform::GameObject& panel) {
    return FindBelow(panel);
}

platform::TextLabel& RequireObjectiveLabel(const platform::Ref<platform::TextLabel>& label,
                                           const platform::GameObject& panel) {
    if (!label) {
        throw platform::EmptyReferenceError("objective panel '" + panel.Name() +
                                            "' has no text label to write to");
    }
    return *label;
}
