// A value as a key-value store holds it, tagged with its kind, and the read rule every store
// shares: reading a key as another kind than the one stored gives the caller's default.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

using StoredValue = std::variant<int, float, std::string>;

// Every entry of a store by key, in byte order of the keys.
using StoredEntries = std::map<std::string, StoredValue, std::less<>>;

// The stored value when there is one of kind T, else the default.
template <class T>
T ValueOrDefault(const StoredValue* stored, T defaultValue) {
    if (const T* value = stored != nullptr ? std::get_if<T>(stored) : nullptr) {
        return *value;
    }
    return defaultValue;
}

}  // namespace platform
