/*
 * Gives the shared Bind the formatter and parser that make a text input an integer row.
 */
#include "parameter_editor/int_value.h"

#include <utility>

#include "content/invariant_number.h"

namespace Torvik::Internal::ParametersEditor {

void IntValue::Init(const std::string& propertyName, ValueChangeHandler onValueChange,
                    const FieldValue& initialValue, const ConfiguratorMarker& /*attribute*/) {
    // An enumeration field arrives here already converted to its number, so the row shows and
    // reads digits, not the value's name.
    Bind(
        "IntValue", propertyName, std::move(onValueChange), initialValue,
        [](std::int32_t value) { return platform::FormatInt(value); },
        [](const std::string& text) { return platform::ParseInt(text); });
}

}  // namespace Torvik::Internal::ParametersEditor
