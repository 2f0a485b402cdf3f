// Shared, checked references to authored assets (records loaded from content). An asset lives as
// long as something holds it; using an empty one throws EmptyReferenceError.
#pragma once

#include <memory>

#include "core/errors.h"
#include "core/type_name.h"

namespace platform {

template <class T>
class Asset {
  public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    explicit Asset(std::shared_ptr<T> value) : _value(std::move(value)) {}
    template <class U>
    Asset(const Asset<U>& other) : _value(other.Shared()) {}

    template <class... Args>
    static Asset Make(Args&&... args) {
        return Asset(std::make_shared<T>(std::forward<Args>(args)...));
    }

    T* Get() const { return _value.get(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return _value != nullptr; }
    const std::shared_ptr<T>& Shared() const { return _value; }

    friend bool operator==(const Asset& a, const Asset& b) { return a._value == b._value; }
    friend bool operator==(const Asset& a, std::nullptr_t) { return a._value == nullptr; }

  private:
    T& Checked() const {
        if (!_value) {
            throw EmptyReferenceError("empty reference to asset " + TypeName<T>());
        }
        return *_value;
    }

    std::shared_ptr<T> _value;
};

}  // namespace platform
