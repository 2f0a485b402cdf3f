// Fires designer-made events when one game-context property is written: on every write, or only
// when the property's value then reads as the authored value. The property is found through
// GameManagerBase's context when the component is created.
#pragma once

#include <cstdint>
#include <memory>

#include "core/component.h"
#include "core/event.h"
#include "template/game_context_property.h"
#include "template/game_context_property_base.h"

namespace Torvik::Internal::BaseTemplate {

class ContextPropertyEventTrigger : public platform::Component {
  public:
    // ---- Set in the scene ----
    // Fire on every write, whatever the value.
    bool m_alwaysTriggerOnChange = false;
    // The watched id and, as its authored value, the value to wait for.
    GameContextPropertyBase m_attributeCheck;
    // Raised when the watch fires.
    platform::EventList m_onPropertyChange;
    // Raised next, when it has listeners, with the value read as an integer (a value of another
    // kind throws InvalidConversionError, an empty one EmptyReferenceError).
    platform::Event<std::int32_t> m_onPropertyChangeInt;

    // Fires the events when the watch asks for it: always, or when the text form of the
    // property's value equals that of m_attributeCheck's parsed value.
    void CheckPropertyValue(GameContextProperty& property);

  protected:
    // Parses m_attributeCheck and subscribes to the context property of that id, if any.
    void OnCreate() override;

  private:
    std::shared_ptr<GameContextProperty> m_attributeRef;  // the watched property
    // Ends with the component, so a destroyed trigger is never called.
    platform::Connection _subscription;
};

}  // namespace Torvik::Internal::BaseTemplate
