// The base of the parameter editor's value widgets: one row of the list, showing a field's title
// and its value in a control, and reporting each new value to the handler given to Init. A
// widget knows nothing of fields, keys or storage.
#pragma once

#include <string>

#include "core/component.h"
#include "core/object.h"
#include "parameter_editor/configurator_attribute.h"
#include "parameter_editor/field_value.h"
#include "widgets/text_label.h"

namespace Torvik::Internal::ParametersEditor {

class PropertyValueBase : public platform::Component {
  public:
    // ---- Set in the widget template ----
    platform::Ref<platform::TextLabel> title;  // shows the field's title

    // Shows `propertyName` as the title and `initialValue` in the control, then reports every
    // change of the control to `onValueChange`; the initial value itself is never reported.
    // `attribute` is the field's marker (the slider reads its range). Called once, right after
    // the widget is created: a second call replaces the listener. The base only sets the title;
    // each widget kind overrides it whole and throws InvalidConversionError for an initial value
    // of another kind than its own.
    virtual void Init(const std::string& propertyName, ValueChangeHandler onValueChange,
                      const FieldValue& initialValue, const ConfiguratorMarker& attribute);

  protected:
    // "<class> '<title>'", for messages.
    static std::string Describe(const char* className, const std::string& propertyName);
};

}  // namespace Torvik::Internal::ParametersEditor
