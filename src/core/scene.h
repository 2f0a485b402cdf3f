// The loaded scene: owns every object in a tree of roots and children, keeps components in
// creation order for the frame loop, runs their hooks (see component.h) and destroys objects when
// their time comes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/game_object.h"
#include "core/prefab.h"

namespace platform {

class Engine;
class EngineCore;

class Scene {
  public:
    Scene(EngineCore& engineCore, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The engine the scene belongs to, and its core (what modules of the engine layer reach).
    Engine& engine() const;
    EngineCore& engineCore() const { return *_engineCore; }
    int BuildIndex() const { return _buildIndex; }

    // ---- Objects ----
    // A new active object under `parent` (nullptr: a root, placed last among the roots).
    GameObject& CreateObject(std::string_view name, Transform* parent = nullptr);
    // Builds a copy of the template under `parent`, keeping the template's local placement.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Builds a copy of the template at a world position and rotation.
    GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // Destroys the object (with its children) or the component at the end of the frame in which
    // `delay` seconds of game time have passed.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // Destroys at once. Prefer Destroy inside callbacks of the object itself.
    void DestroyImmediate(GameObject& object);

    const std::vector<GameObject*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _objectCount; }
    // The first object of that name, depth first over active objects; nullptr when none.
    GameObject* FindObject(std::string_view name) const;

    // The first component of class T on an active object, in creation order; nullptr when none.
    template <class T>
    T* FindFirstObjectOfType() const {
        // The scene keeps no list of components: the hierarchy holds them all, and each knows its
        // place in the creation order.
        T* first = nullptr;
        std::uint32_t firstOrder = 0;
        for (GameObject* root : _roots) {
            root->VisitSubtree(false, [&](const GameObject& object) {
                for (Component* component : object.Components()) {
                    if (first != nullptr && component->_creationOrder > firstOrder) {
                        continue;
                    }
                    if (auto* match = dynamic_cast<T*>(component)) {
                        first = match;
                        firstOrder = component->_creationOrder;
                    }
                }
            });
        }
        return first;
    }

    // ---- Building ----
    // While a build scope is open, creation and enable hooks wait; when the outermost scope
    // closes they run for every component added meanwhile, in the order of adding.
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& _scene;
    };

    // ---- Frame phases (called by the engine's frame loop) ----
    void RunStartHooks();
    void RunUpdates();
    void RunLateUpdates();
    void RunDueDestructions();
    // Destroys every object, running disable and destroy hooks.
    void Clear();

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Brings the component's hooks in line with its state: create, enable or disable it.
    void Synchronize(Component& component);
    void Register(Component& component);
    void QueueStart(Component& component);
    void DestroyNow(GameObject& object);
    // Frees the objects, in order, without hooks.
    void DeleteObjects(const std::vector<GameObject*>& objects);
    void DestroyComponentNow(Component& component);
    // Ends the component's routines, empties its handles and frees its slot.
    void ForgetComponent(Component& component);
    void RemoveFromParentList(GameObject& object);
    void AddRoot(GameObject& object, int index = -1);
    void EndBuild();
    // An entry of the lists of components whose class may have OnUpdate (resp. OnLateUpdate),
    // in creation order: the component, with bit 0 set when the frame calls it (started,
    // running, updates not paused), so that the loop skips the others without reading them.
    // 8 bytes an entry.
    struct HookEntry {
        std::uintptr_t componentAndCallable = 0;  // 0 where destroyed or found to have none

        Component* component() const {
            return reinterpret_cast<Component*>(componentAndCallable & ~kCallableBit);
        }
        bool Callable() const { return (componentAndCallable & kCallableBit) != 0; }
        static constexpr std::uintptr_t kCallableBit = 1;
        static_assert(alignof(Component) > kCallableBit);
    };
    using HookList = std::vector<HookEntry>;
    // Runs OnUpdate (or OnLateUpdate) on every callable component of `list` whose class has it,
    // dropping from the list those found to have none.
    template <bool kLate>
    void RunEveryFrameHook(HookList& list);
    // Brings the component's hook entries up to date after a change to what they hold.
    void RefreshHookEntries(Component& component);
    // Empties the component's entry in `list` (at its index `slot`), to be compacted away.
    void DropEntry(HookList& list, std::uint32_t Component::*slot, Component& component);
    // Removes the emptied entries of the update lists and renumbers the rest.
    void CompactHookLists();
    // Runs a hook, logging an error it throws.
    template <class Hook>
    void Call(Component& component, const char* hookName, Hook&& hook);

    EngineCore* _engineCore;
    int _buildIndex;
    std::size_t _objectCount = 0;  // the hierarchy owns the objects
    std::vector<GameObject*> _roots;
    std::uint32_t _componentsAdded = 0;  // [Limit: < 2^32 components in a scene's life]
    HookList _updates;
    HookList _lateUpdates;
    struct PendingStart {
        Ref<Component> component;
        long frame;  // frame in which it was enabled
    };
    std::vector<PendingStart> _pendingStarts;
    std::vector<Ref<Component>> _pendingHooks;
    int _buildDepth = 0;
    struct PendingDestruction {
        Ref<Object> target;  // a GameObject, or a Component when `isComponent`
        double time;         // game time at which it is due
        bool isComponent;
    };
    std::vector<PendingDestruction> _destructions;
    bool _hasDroppedEntries = false;  // some update list holds nullptr entries
};

}  // namespace platform
