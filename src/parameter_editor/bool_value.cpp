/*
 * Fills the check-box row from a field's value, then passes each change of the box on to the
 * handler.
 */
#include "parameter_editor/bool_value.h"

#include <utility>

namespace Torvik::Internal::ParametersEditor {

void BoolValue::Init(const std::string& propertyName, ValueChangeHandler onValueChange,
                     const FieldValue& initialValue, const ConfiguratorMarker& /*attribute*/) {
    // Checked before the widgets are touched, so a value of another kind throws with the row
    // unchanged.
    const bool initial = Expect<bool>(initialValue, Describe("BoolValue", propertyName));
    title->SetText(propertyName);
    inputField->SetIsOn(initial);
    // Connected after SetIsOn, so that showing the initial value is not reported as an edit.
    _listener = inputField->OnValueChanged.Connect(
        [onValueChange = std::move(onValueChange)](bool value) { onValueChange(value); });
}

}  // namespace Torvik::Internal::ParametersEditor
