// The key-value store kept in memory only, with the same read and write rules as the saved one.
// For tests, and wherever nothing should outlive the session.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "storage/key_value_store.h"
#include "storage/stored_value.h"

namespace platform {

class MemoryKeyValueStore final : public KeyValueStore {
  public:
    // Reading
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    bool HasKey(std::string_view key) const override;
    StoredEntries Entries() const override;

    // Writing
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

  private:
    const StoredValue* Find(std::string_view key) const;
    void Store(std::string_view key, StoredValue value);

    StoredEntries _values;
};

}  // namespace platform
