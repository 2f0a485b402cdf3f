// The check-box row of the parameter editor: edits a boolean field.
#pragma once

#include <string>

#include "core/event.h"
#include "core/object.h"
#include "parameter_editor/property_value_base.h"
#include "widgets/toggle.h"

namespace Torvik::Internal::ParametersEditor {

class BoolValue : public PropertyValueBase {
  public:
    // ---- Set in the widget template ----
    platform::Ref<platform::Toggle> inputField;

    // Sets the title and the box's state, then reports every change of the state.
    void Init(const std::string& propertyName, ValueChangeHandler onValueChange,
              const FieldValue& initialValue, const ConfiguratorMarker& attribute) override;

  private:
    platform::Connection _listener;  // ends with the widget
};

}  // namespace Torvik::Internal::ParametersEditor
