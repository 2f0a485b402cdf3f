/*
 * Looks the watched property up once, at creation, and subscribes to its changes;
 * CheckPropertyValue then decides on each change whether to raise the events.
 */
#include "template/context_property_event_trigger.h"

#include "template/game_manager_base.h"

namespace Torvik::Internal::BaseTemplate {

void ContextPropertyEventTrigger::OnCreate() {
    m_attributeCheck.ParseValue();
    m_attributeRef = GameManagerBase::Instance()->Context().GetProperty(m_attributeCheck.Id());
    // An id absent from the context at this moment leaves the trigger without a subscription.
    if (m_attributeRef != nullptr) {
        _subscription = m_attributeRef->OnPropertyChanged.Connect(
            [this](GameContextProperty& property) { CheckPropertyValue(property); });
    }
}

void ContextPropertyEventTrigger::CheckPropertyValue(GameContextProperty& property) {
    if (!m_alwaysTriggerOnChange &&
        property.Value().ToText() != m_attributeCheck.Value().ToText()) {
        return;
    }
    m_onPropertyChange.Raise();
    // The integer read throws for other kinds, so it is skipped when nobody listens.
    if (m_onPropertyChangeInt.HasSubscribers()) {
        m_onPropertyChangeInt.Raise(property.Value().As<std::int32_t>(property.Id()));
    }
}

}  // namespace Torvik::Internal::BaseTemplate
