/*
 * Tracks whether an object is active in the hierarchy and hands its components over to the scene.
 * The effective state is the object's own flag combined with its parent's cached state. A change
 * is passed to the object's own components first and then recursively to its children.
 */
#include "platform/game_object.h"

#include "platform/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw IndexOutOfRangeError("layer " + std::to_string(layer) + " of '" + _name +
                                   "' is outside 0 to 31");
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before the scene sees it, so code run by
    // Synchronize can already reach its object.
    Component& added = *component;
    added._gameObject = this;
    _components.push_back(std::move(component));
    _scene->Register(added);
    _scene->Synchronize(added);
}

void GameObject::RefreshActivation() {
    const Transform* parent = _transform.Parent();
    const bool active =
        _activeSelf && (parent == nullptr || parent->gameObject()._activeInHierarchy);
    // Stopping here is enough because children depend on this cached state, not on the own flag:
    // switching on an object under an inactive parent changes nothing below it.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    // Hooks may change the hierarchy; work on snapshots and skip what they destroyed.
    std::vector<Ref<Component>> components(_components.size());
    for (std::size_t i = 0; i < _components.size(); ++i) {
        components[i] = _components[i].get();
    }
    for (const auto& component : components) {
        if (auto* alive = component.Get()) {
            _scene->Synchronize(*alive);
        }
    }
    std::vector<Ref<Transform>> children(_transform.Children().begin(),
                                         _transform.Children().end());
    for (const auto& child : children) {
        if (auto* alive = child.Get()) {
            alive->gameObject().RefreshActivation();
        }
    }
}

}  // namespace platform
