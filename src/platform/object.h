// Liveness and weak handles. Everything the scene may destroy derives from Object; code that may
// outlive its target holds a Ref, which compares equal to empty once the target is destroyed.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/errors.h"
#include "platform/type_name.h"

namespace platform {

class Object {
  public:
    Object() : _alive(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return _alive != nullptr; }

  protected:
    // Makes every Ref to this object empty. Called by the scene when it destroys the object.
    void MarkDestroyed() { _alive.reset(); }

  private:
    template <class T>
    friend class Ref;
    std::shared_ptr<char> _alive;
};

// A weak handle to an Object. Empty by default; empty again once its target is destroyed.
// Dereferencing an empty Ref throws EmptyReferenceError.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target != nullptr) {
            _alive = static_cast<const Object*>(target)->_alive;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when empty or destroyed.
    T* Get() const { return _alive.expired() ? nullptr : _target; }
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
    std::weak_ptr<char> _alive;
};

}  // namespace platform
