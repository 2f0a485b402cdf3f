// A template object: a named factory that builds an object's components and children.
// Scene::Instantiate builds a fresh copy from it; fields, children and placement are set before
// any hook of the copy runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/errors.h"

namespace platform {

class GameObject;

class Prefab {
  public:
    // Fills `root` (already named after the prefab) with components and children.
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder build)
        : _state(std::make_shared<const State>(State{std::move(name), std::move(build)})) {}

    const std::string& Name() const { return Checked().name; }
    void Build(GameObject& root) const { Checked().build(root); }
    explicit operator bool() const { return _state != nullptr; }
    friend bool operator==(const Prefab& a, const Prefab& b) { return a._state == b._state; }

  private:
    struct State {
        std::string name;
        Builder build;
    };
    const State& Checked() const {
        if (!_state) {
            throw EmptyReferenceError("empty reference to a template object");
        }
        return *_state;
    }
    std::shared_ptr<const State> _state;
};

}  // namespace platform
