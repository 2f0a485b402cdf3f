// A test fixture with a running engine on an in-memory store and a seeded random source, and
// helpers to step frames with a fixed time step.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"

class EngineTest : public ::testing::Test {
  protected:
    // Frame duration used by Step. [Units: seconds]
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineTest() : engine(std::make_unique<platform::Engine>(platform::EngineOptions{})) {}

    platform::Scene& scene() { return engine->GetScene(); }
    platform::GameObject& Create(const char* name, platform::Transform* parent = nullptr) {
        return scene().CreateObject(name, parent);
    }
    void Step(int frames = 1, float delta = kFrame) { engine->RunFrames(frames, delta); }
    // Runs frames until `seconds` of game time have passed.
    void StepSeconds(float seconds, float delta = kFrame) {
        const double end = engine->Clock().Time() + seconds - 1e-6;
        while (engine->Clock().Time() < end) {
            engine->Frame(delta);
        }
    }

    std::unique_ptr<platform::Engine> engine;
};
