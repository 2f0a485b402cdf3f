// The base of every behaviour attached to a scene object.
//
// Hook order (each hook is a callback boundary: an error in it is logged and the frame goes on):
// - OnCreate runs once, the first time the object is active in the hierarchy: at once when the
//   component is added to an active object, or when a scene or an instantiated object has been
//   built completely (every creation hook of a loaded scene runs before any start hook).
// - OnEnable runs after OnCreate and whenever the component becomes enabled on an active object;
//   OnDisable when it stops being so (component disabled, object deactivated or destroyed).
// - OnStart runs once, at the beginning of the first frame that begins after the component was
//   first enabled; that frame also gives it its first OnUpdate. A component enabled during a frame
//   therefore starts and first updates in the next frame.
// - OnUpdate runs every frame and OnLateUpdate after tweens, for started, enabled components of
//   active objects, in creation order.
// - OnDestroy runs when the component or its object is destroyed, after OnDisable, if OnCreate
//   ran.
// - Deactivating or destroying the object stops the component's routines; disabling only the
//   component does not. Delayed calls run whatever the activation and end only with the component.
// - OnTriggerEnter and OnTriggerExit run in physics steps (and when a touching collider leaves the
//   world) for enabled components of active objects; the rules are in physics_world.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/object.h"
#include "core/routine.h"
#include "core/transform.h"

namespace platform {

class Collider;
class Engine;
class EngineCore;
class GameObject;
class Scene;
class Transform;
struct RoutineEntry;

// Identifies a started routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
  public:
    Component() = default;
    virtual ~Component();

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    // The engine, and its core (what modules of the engine layer reach).
    Engine& engine() const;
    EngineCore& engineCore() const;

    // ---- Enabled state ----
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // ---- Routines ----
    // Runs the routine at once up to its first wait. On an inactive object nothing starts and the
    // error log says so.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // ---- Delayed calls of named operations ----
    // Makes `operation` callable by name through CallLater.
    void RegisterOperation(std::string name, std::function<void()> operation);
    // Runs the named operation once, `seconds` of game time later (at the earliest next frame).
    // Never cancelled, except by destroying the component.
    void CallLater(std::string_view name, float seconds);

    // ---- Every-frame hooks ----
    // Whether the frame may have to call T's OnUpdate (resp. OnLateUpdate): false when T
    // certainly inherits Component's, decided without running it. When T or a class between
    // declares the hook out of Component's reach (protected or private), the answer is true and
    // the base hook's first run settles it.
    struct EveryFrameHooks {
        bool update;
        bool lateUpdate;
    };
    template <class T>
    static constexpr EveryFrameHooks EveryFrameHooksOf() {
        using BaseHook = void (Component::*)();
        EveryFrameHooks hooks{true, true};
        if constexpr (requires { &T::OnUpdate; }) {
            hooks.update = !std::is_same_v<decltype(&T::OnUpdate), BaseHook>;
        }
        if constexpr (requires { &T::OnLateUpdate; }) {
            hooks.lateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), BaseHook>;
        }
        return hooks;
    }

  protected:
    // Hooks; see the order above.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { _hasUpdate = false; }
    virtual void OnLateUpdate() { _hasLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A trigger contact with `other` began or ended.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // While paused, the frame calls neither OnUpdate nor OnLateUpdate and does not even read the
    // component: for components with nothing to do for a while, such as an agent at rest.
    void SetUpdatesPaused(bool paused);
    // Pauses the updates until the object's world placement or layer next changes (see
    // TransformWatcher): for components that only react to moves. Ending the pause by hand
    // (SetUpdatesPaused(false)) is allowed; the change then finds the updates running.
    void SleepUntilMoved();
    // Tells the frame's dispatch that the per-frame updates read the object's transform, so
    // that it asks for the transform a few components ahead. Only for such classes: asking for
    // transforms nobody reads costs memory traffic.
    void MarkUpdatesReadTransform();

  private:
    friend class PhysicsWorld;  // delivers the trigger hooks
    friend class Scene;
    friend class GameObject;
    friend class RoutineScheduler;

    // Runs the named operation now; false when there is none.
    bool InvokeOperation(std::string_view name);
    // The registered operation of that name, or nullptr.
    std::function<void()>* FindOperation(std::string_view name);

    // Ends the pause of SleepUntilMoved.
    class MoveWake final : public TransformWatcher {
      public:
        explicit MoveWake(Component& owner) : _owner(owner) {}
        static void* operator new(std::size_t size) { return slab::Allocate(size); }
        static void operator delete(void* memory, std::size_t size) { slab::Free(memory, size); }

      private:
        void OnTransformChanged() override { _owner.SetUpdatesPaused(false); }
        Component& _owner;
    };
    using Operations = std::vector<std::pair<std::string, std::function<void()>>>;
    // What few components have: a wait for a move, named operations (which fewer still
    // register, hence apart) and the first started routine. Made on first use, unless the
    // component needs only routines or only a move wake.
    struct Extras {
        explicit Extras(Component& owner) : moveWake(owner) {}
        RoutineEntry* firstRoutine = nullptr;
        MoveWake moveWake;
        std::unique_ptr<Operations> operations;
        static void* operator new(std::size_t size) { return slab::Allocate(size); }
        static void operator delete(void* memory, std::size_t size) { slab::Free(memory, size); }
    };
    Extras& TheExtras();
    Extras* ExtrasIfMade() const;
    MoveWake& TheMoveWake();
    // The component's routines are a list through their records, in start order; this is the
    // first one, or nullptr.
    RoutineEntry* FirstRoutine() const;
    void SetFirstRoutine(RoutineEntry* entry);

    // The frame's dispatch reads the first cache line of every component it visits: the flags
    // come first, as bits in the padding after Object's fields, and the whole state fits in one
    // line.
    bool _hasUpdate : 1 = true;  // false when the class has no OnUpdate (see EveryFrameHooksOf)
    bool _hasLateUpdate : 1 = true;
    bool _updatesPaused : 1 = false;
    bool _enabled : 1 = true;
    bool _created : 1 = false;  // OnCreate ran
    bool _running : 1 = false;  // OnEnable ran without a matching OnDisable
    bool _started : 1 = false;  // OnStart ran
    bool _startQueued : 1 = false;
    bool _destroyed : 1 = false;             // disable and destroy hooks have run
    bool _updatesReadTransform : 1 = false;  // see MarkUpdatesReadTransform
    std::uint32_t _creationOrder = 0;        // how many components the scene had before it
    std::uint32_t _updateSlot = 0;           // index in the scene's list of components to update
    std::uint32_t _lateUpdateSlot = 0;  // index in the scene's list of components to late-update
    GameObject* _gameObject = nullptr;
    // Nothing, the Extras block, or, tagged in the low bits, the first routine's record or a
    // move wake: most components that have anything have only one of those two, and need no
    // Extras for it.
    static constexpr std::uintptr_t kRoutineTag = 1;
    static constexpr std::uintptr_t kMoveWakeTag = 2;
    static constexpr std::uintptr_t kTags = kRoutineTag | kMoveWakeTag;
    template <class T>
    T* Tagged(std::uintptr_t tag) const {
        return (_extras & kTags) == tag ? reinterpret_cast<T*>(_extras & ~kTags) : nullptr;
    }
    std::uintptr_t _extras = 0;
};

}  // namespace platform
