/*
 * Stores floats and vectors in two separate maps, so one name can hold a value in each. Both
 * setters go through Store, whose result decides whether the shared version number grows; the
 * getters go through Find and never add an entry.
 */
#include "render_model/shader_globals.h"

namespace platform {

namespace {

// Stores `value` under `name`; true when that changed what was stored.
template <class Map, class Value>
bool Store(Map& map, std::string_view name, const Value& value) {
    const auto found = map.find(name);
    if (found == map.end()) {
        // A new name counts as a change even when its value equals the getters' fallback, because
        // HasFloat or HasVector now answers differently.
        map.emplace(std::string(name), value);
        return true;
    }
    // NaN never equals itself, so setting it always counts as a change.
    const bool changed = !(found->second == value);
    found->second = value;
    return changed;
}

template <class Map, class Value>
Value Find(const Map& map, std::string_view name, const Value& fallback) {
    // The maps compare with std::less<>, so the lookup needs no temporary std::string.
    const auto found = map.find(name);
    return found != map.end() ? found->second : fallback;
}

}  // namespace

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    if (Store(_floats, name, value)) {
        ++_version;
    }
}

float ShaderGlobals::GetFloat(std::string_view name, float fallback) const {
    return Find(_floats, name, fallback);
}

bool ShaderGlobals::HasFloat(std::string_view name) const {
    return _floats.contains(name);
}

void ShaderGlobals::SetVector(std::string_view name, glm::vec4 value) {
    if (Store(_vectors, name, value)) {
        ++_version;
    }
}

glm::vec4 ShaderGlobals::GetVector(std::string_view name, glm::vec4 fallback) const {
    return Find(_vectors, name, fallback);
}

bool ShaderGlobals::HasVector(std::string_view name) const {
    return _vectors.contains(name);
}

}  // namespace platform
