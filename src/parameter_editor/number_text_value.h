// The shape shared by the integer and float rows of the parameter editor: the value shown in a
// text input, and every edit reported whose text reads as a number of the row's type; other
// texts (empty, a lone sign, letters) report nothing and the last valid value stays in force.
#pragma once

#include <string>
#include <utility>

#include "core/event.h"
#include "core/object.h"
#include "parameter_editor/property_value_base.h"
#include "widgets/text_input.h"

namespace Torvik::Internal::ParametersEditor {

template <class T>
class NumberTextValue : public PropertyValueBase {
  public:
    // ---- Set in the widget template ----
    platform::Ref<platform::TextInput> inputField;

  protected:
    // Sets the title and the input's text (`format`), then reports each edit that `parse` reads.
    template <class Format, class Parse>
    void Bind(const char* className, const std::string& propertyName,
              ValueChangeHandler onValueChange, const FieldValue& initialValue, Format format,
              Parse parse) {
        const T initial = Expect<T>(initialValue, Describe(className, propertyName));
        title->SetText(propertyName);
        inputField->SetText(format(initial));
        _listener = inputField->OnValueChanged.Connect(
            [onValueChange = std::move(onValueChange), parse](const std::string& text) {
                if (const auto value = parse(text)) {
                    onValueChange(*value);
                }
            });
    }

  private:
    platform::Connection _listener;  // ends with the widget
};

}  // namespace Torvik::Internal::ParametersEditor
