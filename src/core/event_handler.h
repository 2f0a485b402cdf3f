// A copyable callable of one signature in 24 bytes, for event lists that hold thousands of
// handlers. Callables of up to 16 bytes (a pointer, an object handle, a pointer with an index)
// live inside it; larger ones are copied to the heap. An empty std::function or a null pointer
// makes an empty handler.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

namespace event_detail {
template <class T>
inline constexpr bool kIsStdFunction = false;
template <class R, class... A>
inline constexpr bool kIsStdFunction<std::function<R(A...)>> = true;
}  // namespace event_detail

template <class... Args>
class EventHandler {
  public:
    EventHandler() = default;
    EventHandler(std::nullptr_t) {}  // NOLINT: empty, as for std::function

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, EventHandler> &&
             std::is_invocable_v<std::decay_t<F>&, Args...>)
        EventHandler(F&& callable) {  // NOLINT: converts like std::function
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                      event_detail::kIsStdFunction<Stored>) {
            if (!callable) {
                return;
            }
        }
        if constexpr (kFitsInside<Stored>) {
            ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(callable));
            _ops = &kInsideOps<Stored>;
        } else {
            *reinterpret_cast<Stored**>(_storage) = new Stored(std::forward<F>(callable));
            _ops = &kOutsideOps<Stored>;
        }
    }

    EventHandler(const EventHandler& other) : _ops(other._ops) {
        if (_ops != nullptr) {
            _ops->copy(_storage, other._storage);
        }
    }
    EventHandler(EventHandler&& other) noexcept : _ops(std::exchange(other._ops, nullptr)) {
        if (_ops != nullptr) {
            _ops->move(_storage, other._storage);
        }
    }
    EventHandler& operator=(const EventHandler& other) {
        if (this != &other) {
            EventHandler copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    EventHandler& operator=(EventHandler&& other) noexcept {
        if (this != &other) {
            Reset();
            _ops = std::exchange(other._ops, nullptr);
            if (_ops != nullptr) {
                _ops->move(_storage, other._storage);
            }
        }
        return *this;
    }
    EventHandler& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~EventHandler() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }

    // Calls the callable; the handler must not be empty.
    void operator()(Args... args) const { _ops->invoke(_storage, std::forward<Args>(args)...); }

  private:
    static constexpr std::size_t kInside = 16;

    template <class Stored>
    static constexpr bool kFitsInside =
        sizeof(Stored) <= kInside &&
        alignof(Stored) <= alignof(void*) && std::is_nothrow_move_constructible_v<Stored>;

    // What the handler does with its callable; `move` leaves the source destroyed.
    struct Ops {
        void (*invoke)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <class Stored>
    static constexpr Ops kInsideOps{
        [](void* storage, Args&&... args) {
            std::invoke(*static_cast<Stored*>(storage), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) Stored(*static_cast<const Stored*>(from)); },
        [](void* to, void* from) noexcept {
            ::new (to) Stored(std::move(*static_cast<Stored*>(from)));
            static_cast<Stored*>(from)->~Stored();
        },
        [](void* storage) noexcept { static_cast<Stored*>(storage)->~Stored(); },
    };

    template <class Stored>
    static constexpr Ops kOutsideOps{
        [](void* storage, Args&&... args) {
            std::invoke(**static_cast<Stored**>(storage), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) {
            *static_cast<Stored**>(to) = new Stored(**static_cast<Stored* const*>(from));
        },
        [](void* to, void* from) noexcept {
            *static_cast<Stored**>(to) = *static_cast<Stored**>(from);
        },
        [](void* storage) noexcept { delete *static_cast<Stored**>(storage); },
    };

    void Reset() {
        if (const Ops* ops = std::exchange(_ops, nullptr)) {
            ops->destroy(_storage);
        }
    }

    alignas(void*) mutable unsigned char _storage[kInside];
    const Ops* _ops = nullptr;
};

}  // namespace platform
