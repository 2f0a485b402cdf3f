// Liveness and weak handles. Everything the scene may destroy derives from Object; code that may
// outlive its target holds a Ref, which compares equal to empty once the target is destroyed.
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
    virtual ~Object() {
        MarkDestroyed();
        liveness::Release(_livenessSlot);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components are allocated from slabs (see slab_allocator.h).
    static void* operator new(std::size_t size) { return slab::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) { slab::Free(memory, size); }

    bool IsAlive() const { return _alive; }

  protected:
    // Makes every Ref to this object empty. Called by the scene when it destroys the object.
    void MarkDestroyed() {
        if (_alive) {
            _alive = false;
            liveness::Expire(_livenessSlot);
        }
    }

  private:
    template <class T>
    friend class Ref;
    // The object keeps only its slot: a Ref reads the slot's generation when it is made.
    std::uint32_t _livenessSlot;
    bool _alive = true;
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
        const Object* object = target;
        if (object != nullptr && object->_alive) {
            _target = target;
            _key = {object->_livenessSlot, liveness::Generation(object->_livenessSlot)};
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when empty or destroyed.
    T* Get() const { return _target != nullptr && liveness::IsCurrent(_key) ? _target : nullptr; }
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
    T& Checked() const {
        T* target = Get();
        if (target == nullptr) {
            throw EmptyReferenceError("empty or destroyed reference to " + TypeName<T>());
        }
        return *target;
    }

    T* _target = nullptr;
    liveness::Key _key;
};

}  // namespace platform
