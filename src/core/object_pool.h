// Reuses copies of templates instead of building and destroying them again and again: Get hands
// out an active copy, Release deactivates one and keeps it for the next Get, Prewarm builds
// inactive copies ahead of play. Rules at the end of the file.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/component.h"
#include "core/object.h"
#include "core/prefab.h"

namespace platform {

class ObjectPool : public Component {
  public:
    // ---- Taking and giving back ----
    // An active copy of the template under `parent` (nullptr: a root), at the template's local
    // placement.
    GameObject& Get(const Prefab& prefab, Transform* parent = nullptr);
    // The same, at a world position and rotation.
    GameObject& Get(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                    Transform* parent = nullptr);
    // Deactivates the copy and keeps it for the next Get of its template. Releasing a copy
    // twice does nothing more; an object this pool did not hand out throws EngineError.
    void Release(GameObject& copy);
    // Builds inactive copies until `count` of the template wait in the pool.
    void Prewarm(const Prefab& prefab, int count);

    // ---- Counts ----
    // Copies of the template waiting in the pool.
    int WaitingCount(const Prefab& prefab) const;
    // Copies handed out and neither released nor destroyed.
    int OutCount() const;

  private:
    struct Kind {
        Prefab prefab;
        // Local placement of a fresh copy, given again to every reused one.
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        std::vector<Ref<GameObject>> waiting;  // released copies, the last one reused first
    };
    struct Lent {
        ObjectId copy;
        std::uint32_t kind;
    };

    std::uint32_t KindOf(const Prefab& prefab);
    // A fresh copy under `parent`; its placement becomes the kind's.
    GameObject& Build(std::uint32_t kind, Transform* parent);
    // A waiting copy of the kind moved under `parent`, still inactive; nullptr when none waits.
    GameObject* TakeWaiting(std::uint32_t kind, Transform* parent);
    void Lend(GameObject& copy, std::uint32_t kind);

    std::vector<Kind> _kinds;
    std::vector<Lent> _lent;
};

// Rules
// - Get reuses a released copy of the template when one waits, else builds a fresh one. A reused
//   copy gets the template's local placement under its new parent, then is activated, so its
//   enable hooks run again; its components keep the rest of their state (reset it in OnEnable).
// - Released copies wait inactive under the pool's object, the last released reused first.
// - Copies destroyed while out or waiting are simply forgotten.
// - The bookkeeping lives in flat lists whose storage is kept, so a steady round of Get and
//   Release allocates nothing.

}  // namespace platform
