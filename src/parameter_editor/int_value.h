// The integer row of the parameter editor: edits a 32-bit integer field (or an enumeration stored
// as one) in a text input, shown in plain decimal and read with an optional sign and white space
// around.
#pragma once

#include <cstdint>
#include <string>

#include "parameter_editor/number_text_value.h"

namespace Torvik::Internal::ParametersEditor {

class IntValue : public NumberTextValue<std::int32_t> {
  public:
    void Init(const std::string& propertyName, ValueChangeHandler onValueChange,
              const FieldValue& initialValue, const ConfiguratorMarker& attribute) override;
};

}  // namespace Torvik::Internal::ParametersEditor
