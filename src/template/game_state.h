// A state of the template's state machine, an authored asset. Scene components attach event
// lists to its entry and exit with a priority; entering or leaving the state runs them from
// priority -10 up to +10, equal priorities in registration order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"

namespace Torvik::Internal::BaseTemplate {

class GameState {
  public:
    // Callbacks run for the priorities -PRIORITY_MARGIN to +PRIORITY_MARGIN; others never run.
    static constexpr std::int32_t PRIORITY_MARGIN = 10;
    // Reserved states have ids below this (their index); ordinary ones this plus their index.
    static constexpr std::int32_t kOrdinaryIdOffset = 100;

    // One registration: an event list raised with a priority.
    struct PrioritizedEvent {
        std::int32_t priority = 0;
        platform::EventList* event = nullptr;
        std::uint64_t id = 0;  // tells registrations apart while a list runs
    };
    using EventQueue = std::vector<PrioritizedEvent>;

    GameState() = default;
    // A state is an asset shared through references, never copied with its registrations.
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    virtual ~GameState() = default;

    // ---- Authored fields ----
    bool IsReservedFlag() const { return m_IsReservedFlag; }
    std::string Title;           // authoring only
    bool SomeOtherFlag = false;  // nothing reads it
    // The state's id for its index in its list: the index for a reserved state, index + 100
    // otherwise.
    std::int32_t GetIdFromIndex(std::int32_t indexInList) const;

    // ---- Registrations ----
    // Appends (priority, event). The event must outlive the registration: unregister it first.
    void RegisterStateEnterEvent(platform::EventList& event, std::int32_t priority);
    void RegisterStateExitEvent(platform::EventList& event, std::int32_t priority);
    // Removes the first registration of this very event; nothing when there is none.
    void UnregisterStateEnterEvent(const platform::EventList& event);
    void UnregisterStateExitEvent(const platform::EventList& event);
    const EventQueue& OnStateEnter() const { return _onStateEnter; }
    const EventQueue& OnStateExit() const { return _onStateExit; }

    // ---- Running ----
    // Raises the registered events by priority. A registration removed while the list runs does
    // not run afterwards; one added while it runs waits for the next invocation.
    void InvokeStateEnter() { Invoke(_onStateEnter); }
    void InvokeStateExit() { Invoke(_onStateExit); }

  protected:
    bool m_IsReservedFlag = false;

  private:
    void Register(EventQueue& queue, platform::EventList& event, std::int32_t priority);
    static void Unregister(EventQueue& queue, const platform::EventList& event);
    static void Invoke(const EventQueue& queue);

    EventQueue _onStateEnter;
    EventQueue _onStateExit;
    std::uint64_t _lastRegistration = 0;
};

}  // namespace Torvik::Internal::BaseTemplate
