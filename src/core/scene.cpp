#include "core/scene.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "core/engine_core.h"
#include "core/gentle_growth.h"

namespace platform {

namespace {
// Game-time tolerance for due times, so that summed frame times meet round delays.
constexpr double kDueTolerance = 1e-5;
// How many entries ahead the per-frame hooks ask for the components they will call.
constexpr std::size_t kPrefetchAhead = 16;
// How many entries ahead they ask for the transforms those components' updates read: by then
// the component asked for earlier, which names its object, has arrived.
constexpr std::size_t kTransformPrefetchAhead = 8;
// The bytes of each component they ask for: the dispatch's line and the next two, which hold
// what most updates read. [Units: bytes]
constexpr std::size_t kComponentPrefetch = 192;
constexpr std::size_t kCacheLine = 64;
// The bytes they ask for of the transforms of the components they will call whose updates read
// them: the flags and world values. [Units: bytes]
constexpr std::size_t kTransformPrefetch = 2 * kCacheLine;
// The list index of a component that is in no such list.
constexpr std::uint32_t kNoSlot = UINT32_MAX;

void Prefetch(const void* start, std::size_t bytes) {
    for (std::size_t at = 0; at < bytes; at += kCacheLine) {
        __builtin_prefetch(static_cast<const char*>(start) + at);
    }
}

// The object and its descendants, depth first.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children()) {
        CollectSubtree(child->gameObject(), out);
    }
}
}  // namespace

Scene::Scene(EngineCore& engineCore, int buildIndex)
    : _engineCore(&engineCore), _buildIndex(buildIndex) {}

Engine& Scene::engine() const {
    return _engineCore->engine();
}

Scene::~Scene() {
    Clear();
    // What destroy hooks still created in Clear's last round goes without hooks.
    while (!_roots.empty()) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*_roots.back(), subtree);
        _roots.pop_back();
        DeleteObjects(subtree);
    }
}

void Scene::DeleteObjects(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        delete object;
        --_objectCount;
    }
}

template <class Hook>
void Scene::Call(Component& component, const char* hookName, Hook&& hook) {
    try {
        hook();
    } catch (...) {
        _engineCore->Errors().LogException(
            std::string(hookName) + " of '" + component.gameObject().Name() + "'",
            std::current_exception());
    }
}

// ---- Objects ------------------------------------------------------------------------------

GameObject& Scene::CreateObject(std::string_view name, Transform* parent) {
    // Owned through the hierarchy: DestroyNow and the destructor delete it.
    GameObject& created = *new GameObject(*this, name);
    ++_objectCount;
    if (parent != nullptr) {
        created._transform._parent = parent;
        parent->_children.push_back(&created._transform);
        parent->ChildJoined();
        created._activeInHierarchy = parent->gameObject().ActiveInHierarchy();
    } else {
        AddRoot(created);
    }
    return created;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(prefab.Name(), parent);
    prefab.Build(root);
    return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(prefab.Name(), parent);
    prefab.Build(root);
    root.transform().SetPositionAndRotation(position, rotation);
    return root;
}

void Scene::Destroy(GameObject& object, float delay) {
    _destructions.push_back({Ref<Object>(&object), _engineCore->Clock().Time() + delay, false});
}

void Scene::Destroy(Component& component, float delay) {
    _destructions.push_back({Ref<Object>(&component), _engineCore->Clock().Time() + delay, true});
}

void Scene::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}

GameObject* Scene::FindObject(std::string_view name) const {
    GameObject* found = nullptr;
    for (GameObject* root : _roots) {
        root->VisitSubtree(false, [&](const GameObject& object) {
            if (found == nullptr && object.Name() == name) {
                found = const_cast<GameObject*>(&object);
            }
        });
        if (found != nullptr) {
            break;
        }
    }
    return found;
}

void Scene::AddRoot(GameObject& object, int index) {
    if (index < 0 || index > static_cast<int>(_roots.size())) {
        _roots.push_back(&object);
    } else {
        _roots.insert(_roots.begin() + index, &object);
    }
}

namespace {
// Removes the last occurrence; searching from the back keeps clearing a scene linear.
template <class T>
void EraseFromBack(std::vector<T*>& list, T* item) {
    const auto found = std::find(list.rbegin(), list.rend(), item);
    if (found != list.rend()) {
        list.erase(std::next(found).base());
    }
}
}  // namespace

void Scene::RemoveFromParentList(GameObject& object) {
    Transform* parent = object._transform._parent;
    if (parent != nullptr) {
        parent->_children.EraseLast(&object._transform);
    } else {
        EraseFromBack(_roots, &object);
    }
}

// ---- Hooks --------------------------------------------------------------------------------

void Scene::Register(Component& component) {
    component._creationOrder = _componentsAdded++;
    // Classes known to have no such hook never enter its list; the others leave it when the base
    // hook runs.
    for (auto [list, slot, has] :
         {std::tuple{&_updates, &Component::_updateSlot, bool{component._hasUpdate}},
          std::tuple{&_lateUpdates, &Component::_lateUpdateSlot, bool{component._hasLateUpdate}}}) {
        if (has) {
            component.*slot = static_cast<std::uint32_t>(list->size());
            AppendGrowingGently(*list, HookEntry{reinterpret_cast<std::uintptr_t>(&component)});
        } else {
            component.*slot = kNoSlot;
        }
    }
    RefreshHookEntries(component);
}

void Scene::RefreshHookEntries(Component& component) {
    const bool callable = component._started && component._running && !component._updatesPaused &&
                          !component._destroyed;
    const HookEntry entry{reinterpret_cast<std::uintptr_t>(&component) |
                          (callable ? HookEntry::kCallableBit : 0)};
    for (auto [list, slot] : {std::pair{&_updates, component._updateSlot},
                              std::pair{&_lateUpdates, component._lateUpdateSlot}}) {
        if (slot < list->size() && (*list)[slot].component() == &component) {
            (*list)[slot] = entry;
        }
    }
}

void Scene::Synchronize(Component& component) {
    if (component._destroyed) {
        return;
    }
    GameObject& object = component.gameObject();
    if (!object.ActiveInHierarchy()) {
        if (component._running) {
            component._running = false;
            RefreshHookEntries(component);
            Call(component, "OnDisable", [&] { component.OnDisable(); });
        }
        _engineCore->Routines().StopAll(component);
        return;
    }
    if (_buildDepth > 0) {
        _pendingHooks.emplace_back(&component);
        return;
    }
    const Ref<Component> alive(&component);
    if (!component._created) {
        component._created = true;
        Call(component, "OnCreate", [&] { component.OnCreate(); });
        if (!alive || component._destroyed) {
            return;
        }
    }
    const bool shouldRun = component._enabled && object.ActiveInHierarchy();
    if (shouldRun && !component._running) {
        component._running = true;
        RefreshHookEntries(component);
        Call(component, "OnEnable", [&] { component.OnEnable(); });
        if (alive && !component._started) {
            QueueStart(component);
        }
    } else if (!shouldRun && component._running) {
        component._running = false;
        RefreshHookEntries(component);
        Call(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void Scene::QueueStart(Component& component) {
    if (component._startQueued) {
        return;
    }
    component._startQueued = true;
    _pendingStarts.push_back({Ref<Component>(&component), _engineCore->Clock().FrameCount()});
}

Scene::BuildScope::BuildScope(Scene& scene) : _scene(scene) {
    ++_scene._buildDepth;
}

Scene::BuildScope::~BuildScope() {
    _scene.EndBuild();
}

void Scene::EndBuild() {
    if (--_buildDepth > 0) {
        return;
    }
    while (!_pendingHooks.empty()) {
        const auto pending = std::exchange(_pendingHooks, {});
        for (const auto& component : pending) {
            if (auto* alive = component.Get()) {
                Synchronize(*alive);
            }
        }
    }
}

// ---- Frame phases -------------------------------------------------------------------------

void Scene::RunStartHooks() {
    const long frame = _engineCore->Clock().FrameCount();
    const auto pending = std::exchange(_pendingStarts, {});
    for (const auto& entry : pending) {
        Component* component = entry.component.Get();
        if (component == nullptr) {
            continue;
        }
        if (entry.frame >= frame) {
            _pendingStarts.push_back(entry);  // enabled during this frame: next frame
            continue;
        }
        component->_startQueued = false;
        if (component->_started || !component->_running) {
            continue;  // a component disabled before its start is queued again when enabled
        }
        component->_started = true;
        RefreshHookEntries(*component);
        Call(*component, "OnStart", [&] { component->OnStart(); });
    }
}

void Scene::RunUpdates() {
    RunEveryFrameHook<false>(_updates);
}

void Scene::RunLateUpdates() {
    RunEveryFrameHook<true>(_lateUpdates);
}

template <bool kLate>
void Scene::RunEveryFrameHook(HookList& list) {
    // Components added meanwhile wait for the next frame; destroyed ones leave a nullptr. The
    // bound is checked again because a hook may clear the scene, which compacts the list, and
    // entries are read before the call because a hook may add components, which moves it.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        // Components are scattered over memory: ask for them early, so that the waits overlap,
        // and, once a component has arrived, for the transform its update reads.
        if (const std::size_t ahead = i + kPrefetchAhead; ahead < list.size()) {
            if (Component* next = list[ahead].component()) {
                Prefetch(next, kComponentPrefetch);
            }
        }
        if (const std::size_t ahead = i + kTransformPrefetchAhead; ahead < list.size()) {
            const HookEntry& next = list[ahead];
            if (next.Callable() && next.component()->_updatesReadTransform) {
                Prefetch(&next.component()->transform(), kTransformPrefetch);
            }
        }
        HookEntry& entry = list[i];
        if (!entry.Callable()) {
            continue;
        }
        Component* component = entry.component();
        if (!(kLate ? component->_hasLateUpdate : component->_hasUpdate)) {
            // The base hook ran on an earlier visit: the class has none.
            entry = {};
            _hasDroppedEntries = true;
            continue;
        }
        if constexpr (kLate) {
            Call(*component, "OnLateUpdate", [&] { component->OnLateUpdate(); });
        } else {
            Call(*component, "OnUpdate", [&] { component->OnUpdate(); });
        }
    }
}

void Scene::RunDueDestructions() {
    const double now = _engineCore->Clock().Time();
    // Destruction hooks may destroy more; keep going while anything is due.
    while (true) {
        std::vector<PendingDestruction> due;
        std::erase_if(_destructions, [&](const PendingDestruction& entry) {
            if (!entry.target) {
                return true;
            }
            if (entry.time > now + kDueTolerance) {
                return false;
            }
            due.push_back(entry);
            return true;
        });
        if (due.empty()) {
            break;
        }
        for (const PendingDestruction& entry : due) {
            Object* target = entry.target.Get();
            if (target == nullptr) {
                continue;
            }
            if (entry.isComponent) {
                DestroyComponentNow(*static_cast<Component*>(target));
            } else {
                DestroyNow(*static_cast<GameObject*>(target));
            }
        }
    }
    if (_hasDroppedEntries) {
        CompactHookLists();
    }
}

namespace {
// Lists that shrank to under half their capacity (by more than this many entries) give the
// rest back. [Units: entries]
constexpr std::size_t kSpareEntries = 64;

// Removes the emptied entries of `list`, keeping the order, and renumbers the rest.
template <class Entry>
void Compact(std::vector<Entry>& list, std::uint32_t Component::*slot) {
    std::erase_if(list, [](const Entry& entry) { return entry.component() == nullptr; });
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].component()->*slot = static_cast<std::uint32_t>(i);
    }
    if (list.capacity() > 2 * list.size() + kSpareEntries) {
        list.shrink_to_fit();
    }
}
}  // namespace

void Scene::CompactHookLists() {
    Compact(_updates, &Component::_updateSlot);
    Compact(_lateUpdates, &Component::_lateUpdateSlot);
    _hasDroppedEntries = false;
}

// ---- Destruction --------------------------------------------------------------------------

void Scene::DestroyNow(GameObject& object) {
    if (object._destroying) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<Component>> components;
    for (GameObject* member : subtree) {
        member->_destroying = true;
        components.insert(components.end(), member->_components.begin(), member->_components.end());
    }
    // Disable hooks of the whole subtree first, then destroy hooks.
    for (const auto& ref : components) {
        Component* component = ref.Get();
        if (component != nullptr && component->_running) {
            component->_running = false;
            RefreshHookEntries(*component);
            Call(*component, "OnDisable", [&] { component->OnDisable(); });
        }
    }
    for (const auto& ref : components) {
        Component* component = ref.Get();
        if (component == nullptr || component->_destroyed) {
            continue;
        }
        component->_destroyed = true;
        if (component->_created) {
            Call(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }

    // The hooks may have added children; everything below the object goes.
    subtree.clear();
    CollectSubtree(object, subtree);
    RemoveFromParentList(object);
    for (GameObject* member : subtree) {
        for (Component* component : member->_components) {
            ForgetComponent(*component);
        }
        member->_transform.MarkDestroyed();
        member->MarkDestroyed();
    }
    DeleteObjects(subtree);
}

void Scene::DestroyComponentNow(Component& component) {
    if (component._destroyed) {
        return;
    }
    const Ref<Component> alive(&component);
    if (component._running) {
        component._running = false;
        RefreshHookEntries(component);
        Call(component, "OnDisable", [&] { component.OnDisable(); });
    }
    component._destroyed = true;
    if (component._created) {
        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    if (!alive) {
        return;
    }
    ForgetComponent(component);
    component.gameObject()._components.EraseLast(&component);
    delete &component;
}

void Scene::ForgetComponent(Component& component) {
    _engineCore->Routines().ForgetOwner(component);
    component.MarkDestroyed();
    DropEntry(_updates, &Component::_updateSlot, component);
    DropEntry(_lateUpdates, &Component::_lateUpdateSlot, component);
}

void Scene::DropEntry(HookList& list, std::uint32_t Component::*slot, Component& component) {
    // A component that left a list early (it has no such hook) keeps a stale index, which may by
    // now be another component's: only an entry holding the component itself is emptied.
    const std::size_t index = component.*slot;
    if (index < list.size() && list[index].component() == &component) {
        list[index] = {};
        _hasDroppedEntries = true;
    }
}

void Scene::Clear() {
    // Destroy hooks may create objects; a few rounds clear those too.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds && !_roots.empty(); ++round) {
        const std::vector<Ref<GameObject>> roots(_roots.rbegin(), _roots.rend());
        for (const auto& root : roots) {
            if (auto* alive = root.Get()) {
                DestroyNow(*alive);
            }
        }
    }
    _destructions.clear();
    _pendingStarts.clear();
    _pendingHooks.clear();
    CompactHookLists();
}

}  // namespace platform
