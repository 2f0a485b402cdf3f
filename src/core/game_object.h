// A scene object: a name, a tag, an active flag, a transform and an ordered list of components.
// The scene owns every object; objects are created and destroyed only through the scene.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/compact_list.h"
#include "core/component.h"
#include "core/shared_text.h"
#include "core/transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string_view name);
    ~GameObject();

    Scene& scene() const { return *_scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // ---- Name, tag, activation ----
    const std::string& Name() const { return _name.str(); }
    void SetName(std::string_view name) { _name.Assign(name); }
    const std::string& Tag() const { return _tag.str(); }
    void SetTag(std::string_view tag) { _tag.Assign(tag); }
    bool CompareTag(std::string_view tag) const { return _tag.str() == tag; }
    // Collision layer, 0 to 31; raycasts filter by a mask of layers.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    // Grows at every layer change of any object, so that those who keep copies of layers read
    // them again only after it grew.
    static std::uint64_t LayerChanges() { return _layerChanges.load(std::memory_order_relaxed); }
    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // ---- Components ----
    // Adds a component constructed from `args`; its hooks follow the rules of component.h.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), Component::EveryFrameHooksOf<T>());
        return added;
    }

    // The first component of class T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component)) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }

    // Components of class T on this object and its descendants, depth first in hierarchy order.
    // Objects inactive in the hierarchy are skipped unless `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive,
                     [&](const GameObject& object) { object.CollectComponents(found); });
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        const auto found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    // The first component of class T on this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = &_transform; at != nullptr; at = at->Parent()) {
            if (auto* match = at->gameObject().GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    // The components in the order of adding.
    std::span<Component* const> Components() const { return _components.span(); }

  private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, Component::EveryFrameHooks hooks);
    static const SharedText& DefaultTag();

    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component)) {
                found.push_back(match);
            }
        }
    }

    // Calls `visit` on this object and its descendants, depth first.
    template <class Visit>
    void VisitSubtree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        visit(*this);
        for (const Transform* child : _transform.Children()) {
            child->gameObject().VisitSubtree(includeInactive, visit);
        }
    }

    // Recomputes active-in-hierarchy below a changed ancestor and runs the hooks it implies.
    void RefreshActivation();
    // Sets the flags of this object and its descendants, listing those that changed, depth first.
    void UpdateActiveFlags(std::vector<Ref<GameObject>>& changed);

    // First, so that what every physics step and frame reads starts the object's memory (the
    // flags and the layer share a byte of the padding after Object's fields).
    bool _activeSelf : 1 = true;
    bool _activeInHierarchy : 1 = true;
    bool _destroying : 1 = false;
    std::uint8_t _layer : 5 = 0;
    Transform _transform;
    Scene* _scene;
    // Clones share their template's name, and most objects the default tag.
    SharedText _name;
    SharedText _tag = DefaultTag();
    CompactList<Component> _components;  // owned
    static inline std::atomic<std::uint64_t> _layerChanges{0};
};

inline GameObject& Transform::gameObject() const {
    // Every object holds its transform at the same place. (The offset of a member of a class
    // with virtual functions is supported by the compilers the engine builds with.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t kOffset = offsetof(GameObject, _transform);
#pragma GCC diagnostic pop
    auto* object = reinterpret_cast<unsigned char*>(const_cast<Transform*>(this)) - kOffset;
    return *std::launder(reinterpret_cast<GameObject*>(object));
}

}  // namespace platform
