#include "parameter_editor/int_value.h"

#include <cstdint>
#include <utility>

#include "platform/invariant_number.h"

namespace Torvik::Internal::ParametersEditor {

void IntValue::Init(const std::string& propertyName, ValueChangeHandler onValueChange,
                    const FieldValue& initialValue, const ConfiguratorMarker& /*attribute*/) {
    const auto initial = Expect<std::int32_t>(initialValue, Describe("IntValue", propertyName));
    title->SetText(propertyName);
    inputField->SetText(platform::FormatInt(initial));
    _listener = inputField->OnValueChanged.Connect(
        [onValueChange = std::move(onValueChange)](const std::string& text) {
            if (const auto value = platform::ParseInt(text)) {
                onValueChange(*value);
            }
        });
}

}  // namespace Torvik::Internal::ParametersEditor
