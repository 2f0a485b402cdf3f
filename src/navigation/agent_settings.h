// An agent's settings, kept once per distinct value: every agent with equal settings (a field of
// fish of one species) shares one copy, and a change makes the agent share (or make) the copy of
// the new values.
#pragma once

#include "core/shared_copy.h"

namespace platform {

class NavMesh;

struct AgentSettings {
    NavMesh* mesh = nullptr;  // the engine's, once the agent is created
    float speed = 3.5f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;

    // Setters keep every value a number, so equal settings compare equal.
    friend bool operator==(const AgentSettings&, const AgentSettings&) = default;
};

using SharedAgentSettings = SharedCopy<AgentSettings>;

}  // namespace platform
