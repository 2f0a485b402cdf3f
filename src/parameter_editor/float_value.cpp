#include "parameter_editor/float_value.h"

#include <utility>

#include "platform/invariant_number.h"

namespace Torvik::Internal::ParametersEditor {

void FloatValue::Init(const std::string& propertyName, ValueChangeHandler onValueChange,
                      const FieldValue& initialValue, const ConfiguratorMarker& /*attribute*/) {
    const float initial = Expect<float>(initialValue, Describe("FloatValue", propertyName));
    title->SetText(propertyName);
    inputField->SetText(platform::FormatFloatGeneral(initial));
    _listener = inputField->OnValueChanged.Connect(
        [onValueChange = std::move(onValueChange)](const std::string& text) {
            if (const auto value = platform::ParseFloat(text)) {
                onValueChange(*value);
            }
        });
}

}  // namespace Torvik::Internal::ParametersEditor
