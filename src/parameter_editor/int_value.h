// The integer row of the parameter editor: edits a 32-bit integer field (or an enumeration stored
// as one) in a text input, reporting each edit whose text reads as an integer.
#pragma once

#include <string>

#include "parameter_editor/property_value_base.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/text_input.h"

namespace Torvik::Internal::ParametersEditor {

class IntValue : public PropertyValueBase {
  public:
    // ---- Set in the widget template ----
    platform::Ref<platform::TextInput> inputField;

    // Sets the title and the input's text (plain decimal), then, on every edit, reports the text
    // when it reads as a 32-bit integer (optional sign, white space around); other texts
    // (empty, a lone sign, letters) report nothing and the last valid value stays in force.
    void Init(const std::string& propertyName, ValueChangeHandler onValueChange,
              const FieldValue& initialValue, const ConfiguratorMarker& attribute) override;

  private:
    platform::Connection _listener;  // ends with the widget
};

}  // namespace Torvik::Internal::ParametersEditor
