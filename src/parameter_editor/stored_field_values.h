// The stored values of edited fields: the key-value store holds one entry per marked field, under
// the field's name (floats and integers as such, booleans as the integers 1 and 0, vectors in the
// text form of UIConfigurator::SerializeVector3).
#pragma once

#include <algorithm>
#include <string>
#include <variant>

#include "core/errors.h"
#include "parameter_editor/field_descriptor.h"
#include "parameter_editor/field_value.h"
#include "storage/key_value_store.h"

namespace Torvik::Internal::ParametersEditor {

// The value stored under `key`, of the kind of `current`; `current` when nothing of that kind is
// stored. A boolean is true exactly when the stored integer is 1. A stored vector text that does
// not read throws FormatError.
FieldValue LoadFieldValue(const platform::KeyValueStore& store, const std::string& key,
                          const FieldValue& current);

// Writes an edited value into the store under `key`.
void StoreFieldValue(platform::KeyValueStore& store, const std::string& key,
                     const FieldValue& value);

// Loads the stored value of every field of `o` that a marker offers for editing into `o`, as
// the configurator's extraction does but without building widgets, so that a host can apply the
// stored edits before anything reads `o`. A field whose stored vector text does not read keeps
// its value; the extraction reports it.
template <PublishesConfiguratorFields T>
void ApplyStoredValues(const platform::KeyValueStore& store, T& o) {
    for (const FieldDescriptor<T>& field : FieldsOf<T>()) {
        const auto& markers = field.Markers();
        if (std::all_of(markers.begin(), markers.end(), [](const ConfiguratorMarker& marker) {
                return std::holds_alternative<ConfiguratorAttribute>(marker);
            })) {
            continue;
        }
        try {
            field.Set(o, LoadFieldValue(store, field.Name(), field.Get(o)));
        } catch (const platform::FormatError&) {
            // The field keeps its value; the extraction reports the text.
        }
    }
}

}  // namespace Torvik::Internal::ParametersEditor
