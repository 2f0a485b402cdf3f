// Liveness and weak handles. Everything the scene may destroy derives from Object; code that may
// outlive its target holds a Ref, which compares equal to empty once the target is destroyed.
// Object adds no virtual table: scene objects and their transforms are final classes with none,
// and components bring their own, so only the classes that need one pay for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/errors.h"
#include "core/object_liveness.h"
#include "core/slab_allocator.h"
#include "core/type_name.h"

namespace platform {

class Object {
  public:
    Object() : _livenessSlot(liveness::Acquire()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components are allocated from slabs (see slab_allocator.h).
    static void* operator new(std::size_t size) { return slab::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) { slab::Free(memory, size); }

    bool IsAlive() const { return _alive; }

  protected:
    // Not virtual: an object is destroyed through its own class (components through Component).
    ~Object() {
        MarkDestroyed();
        if (_ownsSlot) {
            liveness::Release(_livenessSlot);
        }
    }

    // A part that lives and dies with `owner` (a transform with its object) shares its slot:
    // either's destruction empties the handles of both, and the owner gives the slot back.
    struct PartOf {
        const Object& owner;
    };
    explicit Object(PartOf part) : _livenessSlot(part.owner._livenessSlot), _ownsSlot(false) {}

    // Makes every Ref to this object empty. Called by the scene when it destroys the object.
    void MarkDestroyed() {
        if (_alive) {
            _alive = false;
            liveness::Expire(_livenessSlot);
        }
    }

  private:
    friend class ObjectId;
    // The object keeps only its slot: a handle reads the slot's generation when it is made.
    std::uint32_t _livenessSlot;
    bool _alive = true;
    bool _ownsSlot = true;
};

// Which object, without a pointer to it: its slot and the generation the slot had when the id
// was made. Bookkeeping that only needs to recognise objects and to know whether they still live
// keeps this (8 bytes) rather than a Ref (16). A transform has its object's id.
class ObjectId {
  public:
    ObjectId() = default;  // names nothing
    // Names nothing when `object` is already destroyed.
    explicit ObjectId(const Object& object) {
        if (object._alive) {
            _key = {object._livenessSlot, liveness::Generation(object._livenessSlot)};
        }
    }

    // Whether the object it names still lives.
    bool Alive() const { return _key.slot != kNone && Current(); }
    // Whether it names `object` (or the object `object` is part of) and that one lives.
    bool Names(const Object& object) const {
        return object._livenessSlot == _key.slot && object._alive && Current();
    }

  private:
    template <class T>
    friend class Ref;
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // Whether the generation is current; the id must name something.
    bool Current() const { return liveness::IsCurrent(_key); }

    liveness::Key _key{kNone, 0};
};

// A weak handle to an Object. Empty by default; empty again once its target is destroyed.
// Dereferencing an empty Ref throws EmptyReferenceError.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Empty when `target` is already destroyed.
    Ref(T* target) {
        if (target != nullptr && static_cast<const Object*>(target)->IsAlive()) {
            _target = target;
            _id = ObjectId(*target);
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when empty or destroyed.
    T* Get() const { return _target != nullptr && _id.Current() ? _target : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    // The target as a U, or an empty Ref when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    // Small enough to inline where parts dereference handles every frame: the throw is apart.
    T& Checked() const {
        T* target = Get();
        if (target == nullptr) [[unlikely]] {
            ThrowEmpty();
        }
        return *target;
    }
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowEmpty() {
        throw EmptyReferenceError("empty or destroyed reference to " + TypeName<T>());
    }

    T* _target = nullptr;
    ObjectId _id;
};

}  // namespace platform
