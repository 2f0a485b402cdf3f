/*
 * Walks a scene depth first from each root and builds the widget search on that walk.
 */
#include "scene_lookup.h"

#include "core/transform.h"
#include "widgets/ui_rect.h"

namespace {

void Visit(platform::GameObject& object, const std::function<void(platform::GameObject&)>& visit) {
    // The object is visited before its children, which is what makes the first match the outermost
    // one on its branch.
    visit(object);
    for (platform::Transform* child : object.transform().Children()) {
        Visit(child->gameObject(), visit);
    }
}

}  // namespace

void ForEachObject(const platform::Scene& scene,
                   const std::function<void(platform::GameObject&)>& visit) {
    for (platform::GameObject* root : scene.Roots()) {
        Visit(*root, visit);
    }
}

platform::GameObject* FindActiveWidget(const platform::Scene& scene, std::string_view name) {
    platform::GameObject* found = nullptr;
    ForEachObject(scene, [&](platform::GameObject& object) {
        // The walk cannot be stopped early, so the null check keeps the first match.
        if (found == nullptr && object.Name() == name && object.ActiveInHierarchy() &&
            object.GetComponent<platform::UiRect>() != nullptr) {
            found = &object;
        }
    });
    return found;
}
