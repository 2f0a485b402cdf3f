// The persistent key-value store: integer, float and text values by key, with defaults for
// absent keys. Every write is committed before it returns.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "storage/stored_value.h"

namespace platform {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    // Reads return the default when the key is absent or holds a value of another kind.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = "") const = 0;

    // Writes replace any value under the key, whatever its kind.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // Every key with its value, as the reads above would give it.
    virtual StoredEntries Entries() const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Runs `writes` (calls of the writes above) so that they are committed together when it
    // returns: a game stopped at any moment finds all of them or none. Groups may nest.
    virtual void WriteTogether(const std::function<void()>& writes) { writes(); }
};

}  // namespace platform
