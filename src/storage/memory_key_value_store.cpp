/*
 * Keeps all entries in one map that the typed reads reach through Find and the writes through
 * Store. Find answers with a pointer, null for an absent key, which ValueOrDefault turns into the
 * value or the caller's default.
 */
#include "storage/memory_key_value_store.h"

#include <utility>

namespace platform {

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return ValueOrDefault(Find(key), defaultValue);
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return ValueOrDefault(Find(key), defaultValue);
}

std::string MemoryKeyValueStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    return ValueOrDefault(Find(key), std::string(defaultValue));
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

StoredEntries MemoryKeyValueStore::Entries() const {
    return _values;
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    if (const auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
    }
}

// The pointer leads into the map itself, so it must not be kept past a deletion of its key; the
// readers here use it at once.
const StoredValue* MemoryKeyValueStore::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it != _values.end() ? &it->second : nullptr;
}

// The whole stored value is replaced, kind included: after SetInt on a key that held text,
// GetString gives its default.
void MemoryKeyValueStore::Store(std::string_view key, StoredValue value) {
    _values.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace platform
