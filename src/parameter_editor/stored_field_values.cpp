/*
 * Moves field values between the typed variant and the key-value store. Visiting the variant picks
 * the Load or Save overload for the kind it holds. The store is not asked for the kind, so a
 * caller that loads must pass a current value of the right one, which also serves as the fallback.
 */
#include "parameter_editor/stored_field_values.h"

#include <cstdint>

#include "parameter_editor/ui_configurator.h"

namespace Torvik::Internal::ParametersEditor {

namespace {

float Load(const platform::KeyValueStore& store, const std::string& key, float current) {
    return store.GetFloat(key, current);
}
std::int32_t Load(const platform::KeyValueStore& store, const std::string& key,
                  std::int32_t current) {
    return store.GetInt(key, current);
}
// The fallback becomes 1 or 0 first, so a missing entry gives back `current`; a stored 2 reads as
// false.
bool Load(const platform::KeyValueStore& store, const std::string& key, bool current) {
    return store.GetInt(key, current ? 1 : 0) == 1;
}
glm::vec3 Load(const platform::KeyValueStore& store, const std::string& key, glm::vec3 current) {
    return UIConfigurator::DeserializeVector3(
        store.GetString(key, UIConfigurator::SerializeVector3(current)));
}

void Save(platform::KeyValueStore& store, const std::string& key, float value) {
    store.SetFloat(key, value);
}
void Save(platform::KeyValueStore& store, const std::string& key, std::int32_t value) {
    store.SetInt(key, value);
}
void Save(platform::KeyValueStore& store, const std::string& key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}
void Save(platform::KeyValueStore& store, const std::string& key, glm::vec3 value) {
    store.SetString(key, UIConfigurator::SerializeVector3(value));
}

}  // namespace

FieldValue LoadFieldValue(const platform::KeyValueStore& store, const std::string& key,
                          const FieldValue& current) {
    // Wrapping each result in FieldValue gives every branch the one return type std::visit
    // requires.
    return std::visit([&](auto typed) { return FieldValue(Load(store, key, typed)); }, current);
}

void StoreFieldValue(platform::KeyValueStore& store, const std::string& key,
                     const FieldValue& value) {
    std::visit([&](auto typed) { Save(store, key, typed); }, value);
}

}  // namespace Torvik::Internal::ParametersEditor
