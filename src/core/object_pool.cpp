/*
 * Lends out copies of templates and takes them back, keeping one `_kinds` entry per distinct
 * template and one `_lent` entry per loan. Get finds the kind, takes a waiting copy or builds one,
 * records the loan and then activates the copy; Release undoes this and parks the copy under the
 * pool's own transform. Kinds are only ever appended, so the index stored in a loan stays valid.
 */
#include "core/object_pool.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/game_object.h"
#include "core/gentle_growth.h"
#include "core/scene.h"

namespace platform {

// ---- Taking and giving back ---------------------------------------------------------------

GameObject& ObjectPool::Get(const Prefab& prefab, Transform* parent) {
    const std::uint32_t kind = KindOf(prefab);
    GameObject* copy = TakeWaiting(kind, parent);
    if (copy == nullptr) {
        copy = &Build(kind, parent);
    }
    // Recorded before activation, so an enable hook that releases the copy at once finds its loan.
    Lend(*copy, kind);
    copy->SetActive(true);
    return *copy;
}

GameObject& ObjectPool::Get(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                            Transform* parent) {
    // Hooks wait until the copy stands where it is asked to.
    Scene::BuildScope scope(scene());
    GameObject& copy = Get(prefab, parent);
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

void ObjectPool::Release(GameObject& copy) {
    const auto lent = std::find_if(_lent.begin(), _lent.end(),
                                   [&](const Lent& entry) { return entry.copy.Names(copy); });
    if (lent == _lent.end()) {
        const bool waiting = std::any_of(_kinds.begin(), _kinds.end(), [&](const Kind& kind) {
            return std::find(kind.waiting.begin(), kind.waiting.end(), &copy) != kind.waiting.end();
        });
        if (waiting) {
            return;
        }
        throw EngineError("'" + copy.Name() + "' was not handed out by the object pool of '" +
                          gameObject().Name() + "'");
    }
    // The kind index has to be read before the last loan overwrites this entry. Filling the gap
    // that way avoids shifting the list, whose order carries no meaning.
    Kind& kind = _kinds[lent->kind];
    *lent = _lent.back();
    _lent.pop_back();
    copy.SetActive(false);
    copy.transform().SetParent(&transform(), false);
    kind.waiting.emplace_back(&copy);
}

void ObjectPool::Prewarm(const Prefab& prefab, int count) {
    if (count < 0) {
        throw EngineError("object pool of '" + gameObject().Name() + "': prewarm count " +
                          std::to_string(count) + " is negative; expected 0 or more");
    }
    const std::uint32_t kind = KindOf(prefab);
    // Copies destroyed while waiting leave empty references behind. They go first, so that the
    // size tested below counts live copies: with a count of 5 and three entries of which one is
    // empty, three copies are built.
    std::erase(_kinds[kind].waiting, nullptr);
    while (_kinds[kind].waiting.size() < static_cast<std::size_t>(count)) {
        // Deactivated before the build ends, so no hook runs until a Get.
        Scene::BuildScope scope(scene());
        GameObject& copy = Build(kind, &transform());
        copy.SetActive(false);
        _kinds[kind].waiting.emplace_back(&copy);
    }
}

// ---- Counts -------------------------------------------------------------------------------

int ObjectPool::WaitingCount(const Prefab& prefab) const {
    for (const Kind& kind : _kinds) {
        if (kind.prefab == prefab) {
            // Tests each reference, because those of destroyed copies stay listed until
            // TakeWaiting or Prewarm drops them.
            return static_cast<int>(std::count_if(kind.waiting.begin(), kind.waiting.end(),
                                                  [](const auto& copy) { return bool(copy); }));
        }
    }
    return 0;
}

int ObjectPool::OutCount() const {
    return static_cast<int>(std::count_if(_lent.begin(), _lent.end(),
                                          [](const Lent& entry) { return entry.copy.Alive(); }));
}

// ---- Bookkeeping --------------------------------------------------------------------------

std::uint32_t ObjectPool::KindOf(const Prefab& prefab) {
    if (!prefab) {
        throw EmptyReferenceError("object pool of '" + gameObject().Name() +
                                  "' was given an empty template");
    }
    // Prefabs are equal when they share one state, so two built separately from the same name and
    // builder are two kinds.
    for (std::uint32_t kind = 0; kind < _kinds.size(); ++kind) {
        if (_kinds[kind].prefab == prefab) {
            return kind;
        }
    }
    Kind kind;
    kind.prefab = prefab;
    _kinds.push_back(std::move(kind));
    return static_cast<std::uint32_t>(_kinds.size() - 1);
}

GameObject& ObjectPool::Build(std::uint32_t kind, Transform* parent) {
    Scene::BuildScope scope(scene());
    GameObject& copy = scene().Instantiate(_kinds[kind].prefab, parent);
    Kind& entry = _kinds[kind];
    // Read while the build scope is open, before a hook of the copy can move it. Each build
    // overwrites the kind's placement.
    entry.localPosition = copy.transform().LocalPosition();
    entry.localRotation = copy.transform().LocalRotation();
    entry.localScale = copy.transform().LocalScale();
    return copy;
}

GameObject* ObjectPool::TakeWaiting(std::uint32_t kind, Transform* parent) {
    Kind& entry = _kinds[kind];
    // Takes from the back and drops references to destroyed copies on the way, until a live copy
    // turns up or the list is empty.
    while (!entry.waiting.empty()) {
        GameObject* copy = entry.waiting.back().Get();
        entry.waiting.pop_back();
        if (copy != nullptr) {
            Transform& placement = copy->transform();
            placement.SetParent(parent, false);
            placement.SetLocalPosition(entry.localPosition);
            placement.SetLocalRotation(entry.localRotation);
            placement.SetLocalScale(entry.localScale);
            return copy;
        }
    }
    return nullptr;
}

void ObjectPool::Lend(GameObject& copy, std::uint32_t kind) {
    // Forget copies destroyed while out before the list would have to grow.
    if (_lent.size() == _lent.capacity()) {
        std::erase_if(_lent, [](const Lent& entry) { return !entry.copy.Alive(); });
    }
    AppendGrowingGently(_lent, Lent{ObjectId(copy), kind});
}

}  // namespace platform
