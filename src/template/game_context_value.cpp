/*
 * Names and prints the dynamically typed value according to the alternative it holds, and builds
 * the errors that the As template throws when a read fails.
 */
#include "template/game_context_value.h"

#include "content/invariant_number.h"
#include "core/errors.h"

namespace Torvik::Internal::BaseTemplate {

std::string GameContextValue::KindName() const {
    // Only OtherValue carries its own name. The rest are named from Kind, which works because
    // GetKind casts the variant's index.
    if (const auto* other = std::get_if<OtherValue>(&_value)) {
        return other->typeName;
    }
    return platform::ToName(GetKind());
}

std::string GameContextValue::ToText() const {
    struct Text {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(std::int32_t value) const { return platform::FormatInt(value); }
        std::string operator()(float value) const { return platform::FormatFloat(value); }
        std::string operator()(const std::string& value) const { return value; }
        std::string operator()(bool value) const { return platform::FormatBool(value); }
        std::string operator()(const OtherValue& value) const { return value.typeName; }
    };
    // The visitor's exact overload wins over a conversion, so a stored true prints as a boolean
    // and not as the integer 1.
    return std::visit(Text{}, _value);
}

void GameContextValue::ThrowEmpty(std::string_view propertyId, std::string_view requested) {
    throw platform::EmptyReferenceError("context property '" + std::string(propertyId) +
                                        "' is absent or empty; it was read as " +
                                        std::string(requested));
}

// As rules out the empty value first. A float property 'speed' read as an integer reports "holds a
// Float; it was read as Int".
void GameContextValue::ThrowWrongKind(std::string_view propertyId,
                                      std::string_view requested) const {
    throw platform::InvalidConversionError("context property '" + std::string(propertyId) +
                                           "' holds a " + KindName() + "; it was read as " +
                                           std::string(requested));
}

}  // namespace Torvik::Internal::BaseTemplate
