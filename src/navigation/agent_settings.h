// An agent's settings, kept once per distinct value: every agent with equal settings (a field of
// fish of one species) shares one copy, and a change makes the agent share (or make) the copy of
// the new values.
#pragma once

#include <cstddef>

namespace platform {

class NavMesh;

struct AgentSettings {
    NavMesh* mesh = nullptr;  // the engine's, once the agent is created
    float speed = 3.5f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;

    friend bool operator<(const AgentSettings& a, const AgentSettings& b);
};

// A hold on one shared copy of some settings; the last hold of a copy frees it.
class SharedAgentSettings {
  public:
    // The default settings.
    SharedAgentSettings();
    SharedAgentSettings(const SharedAgentSettings&) = delete;
    SharedAgentSettings& operator=(const SharedAgentSettings&) = delete;
    ~SharedAgentSettings();

    const AgentSettings& operator*() const { return *_values; }
    const AgentSettings* operator->() const { return _values; }
    // Holds the copy of `values` from now on.
    void Set(const AgentSettings& values);
    // How many holds the copy of these values has; 0 when there is none.
    static std::size_t HoldersOf(const AgentSettings& values);

  private:
    const AgentSettings* _values;
};

}  // namespace platform
