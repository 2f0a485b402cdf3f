/*
 * Keeps an object's components and active flags in step with its scene. An added component is
 * owned here, then registered with the scene and synchronized. A change of activation runs in two
 * passes: flags are recomputed down the subtree, then the scene synchronizes the components of
 * each object whose flag flipped.
 */
#include "core/game_object.h"

#include "core/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string_view name)
    : _transform(PartOf{*this}), _scene(&scene), _name(name) {}

GameObject::~GameObject() {
    for (Component* component : _components) {
        delete component;
    }
}

const SharedText& GameObject::DefaultTag() {
    static const auto* const untagged = new SharedText("Untagged");  // never destroyed
    return *untagged;
}

void GameObject::SetLayer(int layer) {
    // The field has five bits, so an unchecked 32 would be stored as 0.
    if (layer < 0 || layer > 31) {
        throw IndexOutOfRangeError("layer " + std::to_string(layer) + " of '" + Name() +
                                   "' is outside 0 to 31");
    }
    if (_layer != layer) {
        _layer = static_cast<std::uint8_t>(layer);
        _layerChanges.fetch_add(1, std::memory_order_relaxed);
        _transform.TellWatchers();  // those that sense collisions look again
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::EveryFrameHooks hooks) {
    Component& added = *component;
    added._gameObject = this;
    added._hasUpdate = hooks.update;
    added._hasLateUpdate = hooks.lateUpdate;
    // From here the list owns the component, and the destructor deletes it.
    _components.push_back(component.release());
    _scene->Register(added);
    _scene->Synchronize(added);
}

void GameObject::RefreshActivation() {
    // Every flag of the subtree is brought up to date before any hook runs, so a hook sees its
    // children as they now are.
    std::vector<Ref<GameObject>> changed;
    UpdateActiveFlags(changed);
    for (const auto& object : changed) {
        GameObject* alive = object.Get();
        if (alive == nullptr) {
            continue;
        }
        // Hooks may change the hierarchy; work on a snapshot and skip what they destroyed.
        const std::vector<Ref<Component>> components(alive->_components.begin(),
                                                     alive->_components.end());
        for (const auto& component : components) {
            if (auto* live = component.Get()) {
                _scene->Synchronize(*live);
            }
        }
    }
}

void GameObject::UpdateActiveFlags(std::vector<Ref<GameObject>>& changed) {
    const Transform* parent = _transform.Parent();
    const bool active =
        _activeSelf && (parent == nullptr || parent->gameObject()._activeInHierarchy);
    // An unchanged flag ends the descent, because descendants depend only on it and their own
    // flags. Activating a child under an inactive parent sets _activeSelf but leaves this false,
    // so nothing is listed or synchronized.
    if (active == _activeInHierarchy) {
        return;
    }
    // Set before the recursion, since each child reads its parent's flag; parents are also listed,
    // and so synchronized, ahead of their children.
    _activeInHierarchy = active;
    changed.emplace_back(this);
    for (const Transform* child : _transform.Children()) {
        child->gameObject().UpdateActiveFlags(changed);
    }
}

}  // namespace platform
