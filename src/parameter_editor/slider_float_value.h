// The slider row of the parameter editor: edits a float field on a slider whose range comes from
// the field's slider marker, with a label showing the value.
#pragma once

#include <string>

#include "core/event.h"
#include "core/object.h"
#include "parameter_editor/property_value_base.h"
#include "widgets/slider.h"
#include "widgets/text_label.h"

namespace Torvik::Internal::ParametersEditor {

class SliderFloatValue : public PropertyValueBase {
  public:
    // ---- Set in the widget template ----
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::TextLabel> text;  // the value, general form, at most 7 digits

    // Sets the title, the slider's range (Min, then Max, of the slider marker) and value (held
    // in range), and the label to the initial value as passed in, even when the slider had to
    // bring it into range. Then reports each change of the slider and shows it on the label.
    // A marker other than the slider marker throws InvalidConversionError.
    void Init(const std::string& propertyName, ValueChangeHandler onValueChange,
              const FieldValue& initialValue, const ConfiguratorMarker& attribute) override;

  private:
    platform::Connection _listener;  // ends with the widget
};

}  // namespace Torvik::Internal::ParametersEditor
