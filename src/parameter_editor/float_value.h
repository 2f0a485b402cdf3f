// The float row of the parameter editor: edits a float field in a text input, reporting each
// edit whose text reads as a float.
#pragma once

#include <string>

#include "parameter_editor/property_value_base.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/text_input.h"

namespace Torvik::Internal::ParametersEditor {

class FloatValue : public PropertyValueBase {
  public:
    // ---- Set in the widget template ----
    platform::Ref<platform::TextInput> inputField;

    // Sets the title and the input's text (general form, at most 7 significant digits), then, on
    // every edit, reports the text when it reads as a float (sign, decimal point, exponent,
    // ',' group separators, white space around); other texts (empty, a lone sign, letters)
    // report nothing and the last valid value stays in force.
    void Init(const std::string& propertyName, ValueChangeHandler onValueChange,
              const FieldValue& initialValue, const ConfiguratorMarker& attribute) override;

  private:
    platform::Connection _listener;  // ends with the widget
};

}  // namespace Torvik::Internal::ParametersEditor
