// Multicast events. Handlers run synchronously in subscription order; a raise works on the list
// as it was when the raise began, so handlers that subscribe or unsubscribe meanwhile do not
// disturb it. An exception from a handler ends the raise and reaches the raiser's caller.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Identifies one subscription; pass it back to Unsubscribe.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Ends a subscription when it goes out of scope (or on Disconnect). Safe after the event is gone.
class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, {});
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto disconnect = std::exchange(_disconnect, {})) {
            disconnect();
        }
    }

  private:
    std::function<void()> _disconnect;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token{++_state->lastId};
        _state->handlers.push_back({token.id, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // Subscribes for as long as the returned connection lives.
    [[nodiscard]] Connection Connect(Handler handler) {
        const EventToken token = Subscribe(std::move(handler));
        std::weak_ptr<State> state = _state;
        return Connection([state, token] {
            if (auto alive = state.lock()) {
                Remove(*alive, token);
            }
        });
    }

    void Unsubscribe(EventToken token) { Remove(*_state, token); }

    void Raise(Args... args) const {
        const auto snapshot = _state->handlers;
        for (const auto& entry : snapshot) {
            if (entry.handler) {
                (*entry.handler)(args...);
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
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> handlers;  // in id order; removed ones keep an empty handler
        std::size_t removed = 0;      // entries with an empty handler
        std::uint64_t lastId = 0;
    };

    // Empties the entry, found by halving since ids only grow; the list sheds its empty entries
    // once they are half of it, so that ending thousands of subscriptions stays linear.
    static void Remove(State& state, EventToken token) {
        auto& handlers = state.handlers;
        const auto found =
            std::lower_bound(handlers.begin(), handlers.end(), token.id,
                             [](const Entry& entry, std::uint64_t id) { return entry.id < id; });
        if (found == handlers.end() || found->id != token.id || !found->handler) {
            return;
        }
        found->handler.reset();
        if (++state.removed * 2 > handlers.size()) {
            std::erase_if(handlers, [](const Entry& entry) { return !entry.handler; });
            state.removed = 0;
        }
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

// A designer-made list of actions without arguments, raised as one.
using EventList = Event<>;

}  // namespace platform
