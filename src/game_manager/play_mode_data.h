// The play-mode value of the tuning record: a data-bank value, that is an authored asset holding
// one value of a fixed type and telling listeners when it changes. Nothing in the game reads it.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "core/enum_names.h"
#include "core/event.h"

// How starting an animation treats the others; mirrors the animation facade's play mode.
enum class PlayMode : std::int32_t {
    StopSameLayer = 0,  // stops the other animations of the same layer
    StopAll = 4,        // stops every other animation
};

constexpr auto EnumNameTable(PlayMode) {
    using enum PlayMode;
    return std::to_array<platform::EnumName<PlayMode>>(
        {{StopSameLayer, "StopSameLayer"}, {StopAll, "StopAll"}});
}

namespace Torvik::Internal::DataBank {

// An asset holding one value of type T. Setting a different value raises OnValueChange.
template <class T>
class DataValue {
  public:
    DataValue() = default;
    explicit DataValue(T value) : m_editorValue(std::move(value)) {}
    // An asset is shared through references, never copied with its listeners.
    DataValue(const DataValue&) = delete;
    DataValue& operator=(const DataValue&) = delete;

    const T& Value() const { return m_editorValue; }
    void SetValue(T value) {
        if (value == m_editorValue) {
            return;
        }
        m_editorValue = std::move(value);
        OnValueChange.Raise(m_editorValue);
    }

    // Raised with the new value after it changed.
    platform::Event<const T&> OnValueChange;

  private:
    T m_editorValue{};  // the value set in the asset
};

class PlayModeData : public DataValue<PlayMode> {
  public:
    using DataValue::DataValue;
};

}  // namespace Torvik::Internal::DataBank
