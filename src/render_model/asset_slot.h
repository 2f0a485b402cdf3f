// A renderer's hold on an asset it draws with (its mesh, its material). Renderers holding the same
// asset share one counted copy of the handle (SharedCopy), so a field of renderers of a few meshes
// and materials keeps one pointer each rather than a shared handle. Reads like the asset.
#pragma once

#include <cstddef>
#include <memory>

#include "core/asset.h"
#include "core/shared_copy.h"

namespace platform {

template <class T>
class AssetSlot {
  public:
    AssetSlot() = default;
    AssetSlot(const AssetSlot&) = delete;
    AssetSlot& operator=(const AssetSlot& other) { return *this = other.asset(); }
    AssetSlot& operator=(Asset<T> value) {
        if (!value) {
            _held.Reset();
        } else if (!(value == asset())) {
            _held.Set(value);
        }
        return *this;
    }

    // The asset held; an empty one when there is none.
    const Asset<T>& asset() const { return _held ? *_held : None(); }
    operator const Asset<T>&() const { return asset(); }

    T* Get() const { return asset().Get(); }
    T* operator->() const { return asset().operator->(); }
    T& operator*() const { return *asset(); }
    explicit operator bool() const { return static_cast<bool>(_held); }
    const std::shared_ptr<T>& Shared() const { return asset().Shared(); }

    friend bool operator==(const AssetSlot& slot, const Asset<T>& value) {
        return slot.asset() == value;
    }
    friend bool operator==(const AssetSlot& a, const AssetSlot& b) {
        return a.asset() == b.asset();
    }
    friend bool operator==(const AssetSlot& slot, std::nullptr_t) { return !slot; }

  private:
    static const Asset<T>& None() {
        static const Asset<T> none;
        return none;
    }

    SharedCopy<Asset<T>> _held;  // empty for no asset
};

}  // namespace platform
