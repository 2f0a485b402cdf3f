/*
 * Sets a row's title and builds the text, such as SliderFloatValue 'Speed', with which the widget
 * kinds name themselves at the front of their error messages.
 */
#include "parameter_editor/property_value_base.h"

namespace Torvik::Internal::ParametersEditor {

void PropertyValueBase::Init(const std::string& propertyName, ValueChangeHandler /*onValueChange*/,
                             const FieldValue& /*initialValue*/,
                             const ConfiguratorMarker& /*attribute*/) {
    title->SetText(propertyName);
}

std::string PropertyValueBase::Describe(const char* className, const std::string& propertyName) {
    return std::string(className) + " '" + propertyName + "'";
}

}  // namespace Torvik::Internal::ParametersEditor
