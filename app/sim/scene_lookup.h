// Looking things up in the loaded scene from outside it, without creating anything (a
// singleton's Instance() would create a missing manager): components on active or inactive
// objects, and widgets by object name.
#pragma once

#include <functional>
#include <string_view>

#include "core/game_object.h"
#include "core/object.h"
#include "core/scene.h"

// Calls `visit` for every object of the scene, parents before children, roots in order.
void ForEachObject(const platform::Scene& scene,
                   const std::function<void(platform::GameObject&)>& visit);

// The first T on any object, active or not; nullptr when there is none.
template <class T>
T* FindAnyComponent(const platform::Scene& scene) {
    T* found = nullptr;
    ForEachObject(scene, [&found](platform::GameObject& object) {
        if (found == nullptr) {
            found = object.GetComponent<T>();
        }
    });
    return found;
}

// FindAnyComponent kept in `cache` while the component lives: looking every frame visits every
// object of the scene.
template <class T>
T* FindAnyComponentCached(const platform::Scene& scene, platform::Ref<T>& cache) {
    if (!cache) {
        if (T* found = FindAnyComponent<T>(scene)) {
            cache = platform::Ref<T>(found);
        }
    }
    return cache ? &*cache : nullptr;
}

// The first object named `name` that is active in the hierarchy and has a UI rectangle.
platform::GameObject* FindActiveWidget(const platform::Scene& scene, std::string_view name);
