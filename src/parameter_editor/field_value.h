// The value of one edited field as the parameter editor passes it between a field, the store and
// a widget: a float, a 32-bit integer, a boolean or a vector of three floats.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec3.hpp>

#include "core/errors.h"

namespace Torvik::Internal::ParametersEditor {

using FieldValue = std::variant<float, std::int32_t, bool, glm::vec3>;

// Receives each new value a widget reports.
using ValueChangeHandler = std::function<void(const FieldValue&)>;

// "float", "integer", "boolean" or "vector".
std::string_view FieldValueKindName(const FieldValue& value);

template <class V>
std::string_view FieldValueKindName() {
    return FieldValueKindName(FieldValue(V{}));
}

// The value as a V; a value of another kind throws InvalidConversionError saying what `what`
// takes and what it got ("FloatValue 'speed' takes float values, not boolean").
template <class V>
V Expect(const FieldValue& value, std::string_view what) {
    if (const V* typed = std::get_if<V>(&value)) {
        return *typed;
    }
    throw platform::InvalidConversionError(std::string(what) + " takes " +
                                           std::string(FieldValueKindName<V>()) + " values, not " +
                                           std::string(FieldValueKindName(value)));
}

}  // namespace Torvik::Internal::ParametersEditor
