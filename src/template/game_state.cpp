/*
 * Keeps the entry and exit registrations of a state and raises them in priority order. Queues hold
 * plain pointers to event lists owned elsewhere, and a run works on a copy so that callbacks may
 * register and unregister freely.
 */
#include "template/game_state.h"

#include <algorithm>

namespace Torvik::Internal::BaseTemplate {

std::int32_t GameState::GetIdFromIndex(std::int32_t indexInList) const {
    // Index 3 gives id 3 for a reserved state and 103 for an ordinary one.
    return m_IsReservedFlag ? indexInList : indexInList + kOrdinaryIdOffset;
}

void GameState::RegisterStateEnterEvent(platform::EventList& event, std::int32_t priority) {
    Register(_onStateEnter, event, priority);
}

void GameState::RegisterStateExitEvent(platform::EventList& event, std::int32_t priority) {
    Register(_onStateExit, event, priority);
}

void GameState::UnregisterStateEnterEvent(const platform::EventList& event) {
    Unregister(_onStateEnter, event);
}

void GameState::UnregisterStateExitEvent(const platform::EventList& event) {
    Unregister(_onStateExit, event);
}

void GameState::Register(EventQueue& queue, platform::EventList& event, std::int32_t priority) {
    queue.push_back({priority, &event, ++_lastRegistration});
}

void GameState::Unregister(EventQueue& queue, const platform::EventList& event) {
    // Matches by address, whatever the priority; an event registered twice needs two calls.
    const auto found = std::find_if(queue.begin(), queue.end(),
                                    [&](const auto& entry) { return entry.event == &event; });
    if (found != queue.end()) {
        queue.erase(found);
    }
}

void GameState::Invoke(const EventQueue& queue) {
    // Runs over the list as it was when the invocation began, skipping what was removed since.
    const EventQueue snapshot = queue;
    // Compares ids, so an event removed and added again during the run counts as new and waits.
    // The check comes before the pointer is used, since an unregistered event may be gone.
    const auto stillRegistered = [&](const PrioritizedEvent& entry) {
        return std::any_of(queue.begin(), queue.end(),
                           [&](const auto& live) { return live.id == entry.id; });
    };
    // One pass per priority keeps registration order among equals: priorities 5, -2, 5 run second,
    // first, third.
    for (std::int32_t priority = -PRIORITY_MARGIN; priority <= PRIORITY_MARGIN; ++priority) {
        for (const PrioritizedEvent& entry : snapshot) {
            if (entry.priority == priority && stillRegistered(entry)) {
                entry.event->Raise();
            }
        }
    }
}

}  // namespace Torvik::Internal::BaseTemplate
