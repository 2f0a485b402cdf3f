/*
 * Fills one slider row and then wires it. The value kind and the marker are checked before any
 * control is touched, so a failed Init leaves the row unchanged, and the listener is connected
 * last, so filling in the initial value is not reported.
 */
#include "parameter_editor/slider_float_value.h"

#include <utility>

#include "content/invariant_number.h"
#include "core/errors.h"

namespace Torvik::Internal::ParametersEditor {

void SliderFloatValue::Init(const std::string& propertyName, ValueChangeHandler onValueChange,
                            const FieldValue& initialValue, const ConfiguratorMarker& attribute) {
    const std::string what = Describe("SliderFloatValue", propertyName);
    const float initial = Expect<float>(initialValue, what);
    const auto* range = std::get_if<SliderFloatFromConfiguratorAttribute>(&attribute);
    if (range == nullptr) {
        throw platform::InvalidConversionError(what + " needs a slider marker for its range");
    }
    title->SetText(propertyName);
    // The range must precede the value, which the slider holds within it.
    slider->SetMinValue(range->Min);
    slider->SetMaxValue(range->Max);
    slider->SetValue(initial);
    text->SetText(platform::FormatFloatGeneral(initial));
    _listener = slider->OnValueChanged.Connect(
        [this, onValueChange = std::move(onValueChange)](float value) {
            onValueChange(value);
            text->SetText(platform::FormatFloatGeneral(value));
        });
}

}  // namespace Torvik::Internal::ParametersEditor
