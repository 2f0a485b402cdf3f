// Multicast events. Handlers run synchronously in subscription order; a raise works on the list
// as it was when the raise began, so handlers that subscribe or unsubscribe meanwhile do not
// disturb it. An exception from a handler ends the raise and reaches the raiser's caller.
// Handlers are held by value (event_handler.h), so a subscription whose handler is small (a
// pointer or a handle) costs no allocation of its own; a long list grows by a quarter.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/event_handler.h"

namespace platform {

// Identifies one subscription; pass it back to Unsubscribe.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace event_detail {

// What a Connection needs of an event's list of handlers, whatever their arguments.
class Subscriptions {
  public:
    virtual ~Subscriptions() = default;
    virtual void Remove(EventToken token) = 0;
};

}  // namespace event_detail

// Ends a subscription when it goes out of scope (or on Disconnect). Safe after the event is gone.
class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<event_detail::Subscriptions> subscriptions, EventToken token)
        : _subscriptions(std::move(subscriptions)), _token(token) {}
    Connection(Connection&& other) noexcept
        : _subscriptions(std::move(other._subscriptions)),
          _token(std::exchange(other._token, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _subscriptions = std::move(other._subscriptions);
            _token = std::exchange(other._token, {});
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        const EventToken token = std::exchange(_token, {});
        if (auto alive = std::exchange(_subscriptions, {}).lock(); alive && token) {
            alive->Remove(token);
        }
    }

  private:
    std::weak_ptr<event_detail::Subscriptions> _subscriptions;
    EventToken _token;
};

template <class... Args>
class Event {
  public:
    using Handler = EventHandler<Args...>;

    EventToken Subscribe(Handler handler) {
        const EventToken token{++_state->lastId};
        auto& handlers = _state->handlers;
        // Doubling while short; by a quarter once a class-wide event holds one per object.
        constexpr std::size_t kGentleFrom = 1024;  // [Units: handlers]
        if (handlers.size() == handlers.capacity() && handlers.size() >= kGentleFrom) {
            handlers.reserve(handlers.size() + handlers.size() / 4);
        }
        handlers.push_back({token.id, std::move(handler)});
        return token;
    }

    // Subscribes for as long as the returned connection lives.
    [[nodiscard]] Connection Connect(Handler handler) {
        const EventToken token = Subscribe(std::move(handler));
        return Connection(_state, token);
    }

    void Unsubscribe(EventToken token) { _state->Remove(token); }

    void Raise(Args... args) const {
        const auto snapshot = _state->handlers;
        for (const auto& entry : snapshot) {
            if (entry.handler) {
                entry.handler(args...);
            }
        }
    }

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    std::size_t SubscriberCount() const { return _state->handlers.size() - _state->removed; }
    void Clear() {
        _state->handlers.clear();
        _state->removed = 0;
    }

  private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    struct State final : event_detail::Subscriptions {
        std::vector<Entry> handlers;  // in id order; removed ones keep an empty handler
        std::size_t removed = 0;      // entries with an empty handler
        std::uint64_t lastId = 0;

        // Empties the entry, found by halving since ids only grow; the list sheds its empty
        // entries once they are half of it, so that ending thousands of subscriptions stays
        // linear.
        void Remove(EventToken token) override {
            const auto found = std::lower_bound(
                handlers.begin(), handlers.end(), token.id,
                [](const Entry& entry, std::uint64_t id) { return entry.id < id; });
            if (found == handlers.end() || found->id != token.id || !found->handler) {
                return;
            }
            found->handler = nullptr;
            if (++removed * 2 > handlers.size()) {
                std::erase_if(handlers, [](const Entry& entry) { return !entry.handler; });
                removed = 0;
            }
        }
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

// A designer-made list of actions without arguments, raised as one.
using EventList = Event<>;

}  // namespace platform
