/*
 * Gives the shared Bind the formatter and parser that make a text input a float row.
 */
#include "parameter_editor/float_value.h"

#include <utility>

#include "content/invariant_number.h"

namespace Torvik::Internal::ParametersEditor {

void FloatValue::Init(const std::string& propertyName, ValueChangeHandler onValueChange,
                      const FieldValue& initialValue, const ConfiguratorMarker& /*attribute*/) {
    // The class name serves the error text alone: Bind throws it, before touching the widgets,
    // when the initial value is not a float.
    Bind(
        "FloatValue", propertyName, std::move(onValueChange), initialValue,
        [](float value) { return platform::FormatFloatGeneral(value); },
        [](const std::string& text) { return platform::ParseFloat(text); });
}

}  // namespace Torvik::Internal::ParametersEditor
