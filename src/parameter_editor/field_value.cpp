/*
 * Names the kind of a value for conversion errors.
 */
#include "parameter_editor/field_value.h"

namespace Torvik::Internal::ParametersEditor {

std::string_view FieldValueKindName(const FieldValue& value) {
    // Kept in the order of FieldValue's alternatives, since index() picks the name: a bool has
    // index 2, "boolean".
    constexpr std::string_view kNames[] = {"float", "integer", "boolean", "vector"};
    return kNames[value.index()];
}

}  // namespace Torvik::Internal::ParametersEditor
