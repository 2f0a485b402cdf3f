// Comparing a replayed game's state with the state a recording ended in.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// A replay that ended in another state than its recording.
class StateMismatch : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The first place where `replayed` differs from `recorded`, in the recorded order of fields:
// "fish[2].state: recorded \"Hooked\", replayed \"Wandering\"". Nothing when they are equal.
std::optional<std::string> FirstDifference(const nlohmann::ordered_json& recorded,
                                           const nlohmann::ordered_json& replayed);

// `value` as compact JSON without spaces (spaces inside strings written as \u0020), so that a
// scenario line keeps it as one word.
std::string SpacelessJson(const nlohmann::ordered_json& value);
