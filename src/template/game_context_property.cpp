/*
 * Assigns and writes context properties; assignment replaces the data silently, while SetValue
 * notifies listeners.
 */
#include "template/game_context_property.h"

namespace Torvik::Internal::BaseTemplate {

GameContextProperty& GameContextProperty::operator=(const GameContextProperty& other) {
    // OnPropertyChanged is left alone, so this property keeps its own listeners.
    m_id = other.m_id;
    m_value = other.m_value;
    m_persistent = other.m_persistent;
    return *this;
}

bool GameContextProperty::SetValue(GameContextValue newValue) {
    m_value = std::move(newValue);
    OnPropertyChanged.Raise(*this);
    return true;
}

}  // namespace Torvik::Internal::BaseTemplate
