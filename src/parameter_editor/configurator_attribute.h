// Markers that offer a field to the in-game parameter editor: one per widget kind, each with an
// optional title, plus the bare base marker that builds nothing. A marker only fits fields of
// its value type; field_descriptor.h rejects any other pairing at compile time.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include <glm/vec3.hpp>

namespace Torvik::Internal::ParametersEditor {

// ---- Markers ----
// Written as aggregates: FloatFromConfiguratorAttribute{}, BoolFromConfiguratorAttribute{{"Show
// joystick"}}, SliderFloatFromConfiguratorAttribute{{}, 0.0f, 10.0f}.

// The base: a title only. A field marked with nothing else gets no widget.
struct ConfiguratorAttribute {
    // Title shown on the widget when not empty; otherwise the field's own name is shown. The
    // stored value's key is always the field's name.
    std::string Name;
};

// A float in a text input.
struct FloatFromConfiguratorAttribute : ConfiguratorAttribute {};

// A 32-bit integer (or an enumeration stored as one) in a text input.
struct IntFromConfiguratorAttribute : ConfiguratorAttribute {};

// A float on a slider from Min to Max.
struct SliderFloatFromConfiguratorAttribute : ConfiguratorAttribute {
    float Min = 0.0f;  // [Units: the field's]
    float Max = 1.0f;  // [Units: the field's]
};

// A boolean in a check box.
struct BoolFromConfiguratorAttribute : ConfiguratorAttribute {};

// A vector of three floats in three text inputs.
struct Vector3FromConfiguratorAttribute : ConfiguratorAttribute {};

// Any one marker, as a field's table lists them.
using ConfiguratorMarker =
    std::variant<ConfiguratorAttribute, FloatFromConfiguratorAttribute,
                 IntFromConfiguratorAttribute, SliderFloatFromConfiguratorAttribute,
                 BoolFromConfiguratorAttribute, Vector3FromConfiguratorAttribute>;

// The base part (the title) of any marker.
inline const ConfiguratorAttribute& BaseOf(const ConfiguratorMarker& marker) {
    return std::visit(
        [](const ConfiguratorAttribute& base) -> const auto& { return base; }, marker);
}

// ---- Which marker fits which field ----

// An enumeration stored as a 32-bit integer.
template <class Field>
concept Int32Enumeration =
    std::is_enum_v<Field> && std::same_as<std::underlying_type_t<Field>, std::int32_t>;

// The type a field's value is edited as: an enumeration stored as a 32-bit integer as that
// integer, any other type as itself.
template <class Field>
struct EditedTypeOf {
    using type = Field;
};
template <Int32Enumeration Field>
struct EditedTypeOf<Field> {
    using type = std::int32_t;
};
template <class Field>
using EditedType = typename EditedTypeOf<Field>::type;

// The value type a marker edits; void for the bare base marker, which edits nothing.
template <class Marker>
struct MarkerValueOf;
template <>
struct MarkerValueOf<ConfiguratorAttribute> {
    using type = void;
};
template <>
struct MarkerValueOf<FloatFromConfiguratorAttribute> {
    using type = float;
};
template <>
struct MarkerValueOf<IntFromConfiguratorAttribute> {
    using type = std::int32_t;
};
template <>
struct MarkerValueOf<SliderFloatFromConfiguratorAttribute> {
    using type = float;
};
template <>
struct MarkerValueOf<BoolFromConfiguratorAttribute> {
    using type = bool;
};
template <>
struct MarkerValueOf<Vector3FromConfiguratorAttribute> {
    using type = glm::vec3;
};

// True when `Marker` may sit on a field of type `Field`: the bare marker on any field, the
// others on fields edited as their value type.
template <class Marker, class Field>
concept MarkerFits = std::same_as<Marker, ConfiguratorAttribute> ||
    std::same_as<typename MarkerValueOf<Marker>::type, EditedType<Field>>;

}  // namespace Torvik::Internal::ParametersEditor
