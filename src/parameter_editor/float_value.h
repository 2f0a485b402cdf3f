// The float row of the parameter editor: edits a float field in a text input, shown in general
// form with at most 7 significant digits and read with a sign, decimal point, exponent, ','
// group separators and white space around.
#pragma once

#include <string>

#include "parameter_editor/number_text_value.h"

namespace Torvik::Internal::ParametersEditor {

class FloatValue : public NumberTextValue<float> {
  public:
    void Init(const std::string& propertyName, ValueChangeHandler onValueChange,
              const FieldValue& initialValue, const ConfiguratorMarker& attribute) override;
};

}  // namespace Torvik::Internal::ParametersEditor
