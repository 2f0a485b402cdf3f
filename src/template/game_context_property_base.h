// A game-context property as declared in a collection asset: its initial value as authored text
// and the kind of value that text holds. ParseValue turns the text into the value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/enum_names.h"
#include "template/game_context_property.h"

namespace Torvik::Internal::BaseTemplate {

class GameContextPropertyBase : public GameContextProperty {
  public:
    // The kind of value the authored text holds.
    enum class ValueType : std::int32_t {
        Int = 0,     // decimal integer, optional sign; 0 when it does not parse
        Float = 1,   // number in the fixed form of content/invariant_number.h; 0 when it does not
        String = 2,  // the text unchanged
        Bool = 3,    // "True" or "False" in any letter case; false otherwise
    };

    GameContextPropertyBase() = default;
    GameContextPropertyBase(std::string id, ValueType type, std::string parsedValue,
                            bool persistent = false)
        : GameContextProperty(std::move(id), {}, persistent),
          m_parsedValue(std::move(parsedValue)),
          m_type(type) {}

    // ---- Authored declaration ----
    const std::string& ParsedValue() const { return m_parsedValue; }
    ValueType Type() const { return m_type; }
    // Authoring tools only: the id cannot be edited there. No run-time effect.
    bool ReadonlyId = false;

    // Converts the authored text by its type and stores the result through SetValue, so
    // OnPropertyChanged is raised. A type outside Int..Bool leaves the value untouched.
    void ParseValue();

    friend constexpr auto EnumNameTable(ValueType) {
        using enum ValueType;
        return std::to_array<platform::EnumName<ValueType>>(
            {{Int, "Int"}, {Float, "Float"}, {String, "String"}, {Bool, "Bool"}});
    }

  protected:
    std::string m_parsedValue;
    ValueType m_type = ValueType::Int;
};

}  // namespace Torvik::Internal::BaseTemplate
