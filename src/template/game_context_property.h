// One named value of the game context, with an event raised on every write. Records are shared:
// the context's map holds the collection assets' own records, so a value set in the context is
// the value of that record.
#pragma once

#include <string>

#include "core/event.h"
#include "template/game_context_value.h"

namespace Torvik::Internal::BaseTemplate {

class GameContextProperty {
  public:
    GameContextProperty() = default;
    explicit GameContextProperty(std::string id, GameContextValue value = {},
                                 bool persistent = false)
        : m_id(std::move(id)), m_value(std::move(value)), m_persistent(persistent) {}
    // A copy carries the id, the value and the flag, never the listeners.
    GameContextProperty(const GameContextProperty& other)
        : m_id(other.m_id), m_value(other.m_value), m_persistent(other.m_persistent) {}
    GameContextProperty& operator=(const GameContextProperty& other);
    virtual ~GameContextProperty() = default;

    // ---- Reading ----
    const std::string& Id() const { return m_id; }
    const GameContextValue& Value() const { return m_value; }

    // ---- Writing ----
    // Stores the value, raises OnPropertyChanged (also when the value did not change) and
    // returns true.
    virtual bool SetValue(GameContextValue newValue);

    // Raised with this property after every write.
    platform::Event<GameContextProperty&> OnPropertyChanged;

  protected:
    std::string m_id;
    GameContextValue m_value;
    bool m_persistent = false;  // set in the asset; nothing reads it, no value is ever saved
};

}  // namespace Torvik::Internal::BaseTemplate
