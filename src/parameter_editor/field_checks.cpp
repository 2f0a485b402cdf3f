/*
 * Turns a field's value into the text that a refusal message quotes, testing for one kind after
 * another.
 */
#include "parameter_editor/field_checks.h"

#include <string>
#include <variant>

#include "content/invariant_number.h"

namespace Torvik::Internal::ParametersEditor {

std::string QuoteFieldValue(const FieldValue& value, const std::optional<FieldNames>& names) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        // A number that has no name, such as 7 where only 0 and 1 are named, falls through to
        // plain digits.
        if (const std::optional<std::string> name = names ? names->NameOf(*number) : std::nullopt) {
            return "\"" + *name + "\"";
        }
        return std::to_string(*number);
    }
    if (const auto* number = std::get_if<float>(&value)) {
        return platform::FormatFloatGeneral(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    // The vector is the one kind left, so std::get finds it; a kind added to FieldValue needs its
    // own branch above, or this throws.
    const glm::vec3 vector = std::get<glm::vec3>(value);
    return "[" + platform::FormatFloatGeneral(vector.x) + "," +
           platform::FormatFloatGeneral(vector.y) + "," + platform::FormatFloatGeneral(vector.z) +
           "]";
}

}  // namespace Torvik::Internal::ParametersEditor
