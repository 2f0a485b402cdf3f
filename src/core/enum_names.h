// Names of enumeration values, for content files and messages. Each enumeration keeps its table
// in one place, next to its own declaration, as a function found by argument-dependent lookup:
//
//   enum class CameraAngle : std::int32_t { Follow = 0, ThirdPerson = 1 };
//   constexpr auto EnumNameTable(CameraAngle) {
//       using enum CameraAngle;
//       return std::to_array<platform::EnumName<CameraAngle>>(
//           {{Follow, "Follow"}, {ThirdPerson, "ThirdPerson"}});
//   }
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// One row of an enumeration's name table.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// An enumeration that publishes a name table.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumNameTable(value);
};

// ---- Conversions ----

// The name of a value; the number as text for a value that has no name.
template <NamedEnum E>
std::string ToName(E value) {
    for (const auto& entry : EnumNameTable(E{})) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value with exactly this name (case matters); empty when no value has it.
template <NamedEnum E>
std::optional<E> FromName(std::string_view name) {
    for (const auto& entry : EnumNameTable(E{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Every name in table order, joined by `separator`, for messages.
template <NamedEnum E>
std::string NameList(std::string_view separator = ", ") {
    std::string list;
    for (const auto& entry : EnumNameTable(E{})) {
        if (!list.empty()) {
            list += separator;
        }
        list += entry.name;
    }
    return list;
}

}  // namespace platform
