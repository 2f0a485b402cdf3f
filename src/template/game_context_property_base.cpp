/*
 * Turns a declaration's authored text into a typed value, picked by the declared type, and stores
 * it through the virtual SetValue.
 */
#include "template/game_context_property_base.h"

#include "content/invariant_number.h"

namespace Torvik::Internal::BaseTemplate {

void GameContextPropertyBase::ParseValue() {
    switch (m_type) {
        case ValueType::Int:
            SetValue(platform::ParseInt(m_parsedValue).value_or(0));
            break;
        case ValueType::Float:
            SetValue(platform::ParseFloat(m_parsedValue).value_or(0.0f));
            break;
        case ValueType::String:
            // Passes a copy, so the authored text remains and ParseValue can run again.
            SetValue(m_parsedValue);
            break;
        case ValueType::Bool:
            SetValue(platform::ParseBool(m_parsedValue).value_or(false));
            break;
    }
}

}  // namespace Torvik::Internal::BaseTemplate
