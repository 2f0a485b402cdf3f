#include "navigation/agent_settings.h"

#include <map>
#include <tuple>

namespace platform {

namespace {

// Every copy held, with its count of holds. The map's nodes never move, so a hold is the
// address of its values. One table for the process: agents of every engine share it.
std::map<AgentSettings, std::size_t>& Copies() {
    static std::map<AgentSettings, std::size_t> copies;
    return copies;
}

const AgentSettings* Hold(const AgentSettings& values) {
    const auto [entry, added] = Copies().try_emplace(values, 0);
    ++entry->second;
    return &entry->first;
}

void Release(const AgentSettings* values) {
    const auto entry = Copies().find(*values);
    if (--entry->second == 0) {
        Copies().erase(entry);
    }
}

}  // namespace

bool operator<(const AgentSettings& a, const AgentSettings& b) {
    // Setters keep every value a number, so the floats order strictly.
    return std::tie(a.mesh, a.speed, a.angularSpeed, a.stoppingDistance, a.radius) <
           std::tie(b.mesh, b.speed, b.angularSpeed, b.stoppingDistance, b.radius);
}

SharedAgentSettings::SharedAgentSettings() : _values(Hold(AgentSettings{})) {}

SharedAgentSettings::~SharedAgentSettings() {
    Release(_values);
}

void SharedAgentSettings::Set(const AgentSettings& values) {
    const AgentSettings* held = Hold(values);  // before the release: the copy may be the same
    Release(_values);
    _values = held;
}

std::size_t SharedAgentSettings::HoldersOf(const AgentSettings& values) {
    const auto entry = Copies().find(values);
    return entry == Copies().end() ? 0 : entry->second;
}

}  // namespace platform
