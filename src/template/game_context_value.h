// The dynamically typed value of a game-context property: empty, a 32-bit integer, a float, a
// text, a boolean, or a value of any other kind kept as it is. Reads are strict: a value is read
// only as exactly the kind it holds.
#pragma once

#include <any>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/enum_names.h"
#include "core/type_name.h"

namespace Torvik::Internal::BaseTemplate {

// The kinds read strictly: an empty value is an error for them, never a default.
template <class T>
concept ContextValueKind =
    std::same_as<T, std::int32_t> || std::same_as<T, float> || std::same_as<T, bool>;

// Values that convert silently to one of the kinds without being one.
template <class T>
concept LooseValue = std::is_arithmetic_v<T> || std::is_pointer_v<T>;

class GameContextValue {
  public:
    enum class Kind : std::int32_t { Empty, Int, Float, String, Bool, Other };

    // ---- Making values ----
    GameContextValue() = default;        // empty
    GameContextValue(std::nullptr_t) {}  // empty
    GameContextValue(std::int32_t value) : _value(value) {}
    GameContextValue(float value) : _value(value) {}
    GameContextValue(bool value) : _value(value) {}
    GameContextValue(std::string value) : _value(std::move(value)) {}
    GameContextValue(std::string_view value) : _value(std::string(value)) {}
    // A null pointer gives an empty value.
    GameContextValue(const char* value) {
        if (value != nullptr) {
            _value = std::string(value);
        }
    }
    // Other numbers (a double literal, an unsigned) and pointers would silently become another
    // kind or a boolean: store them through Other, or convert them first.
    template <LooseValue T>
    GameContextValue(T) = delete;
    // A value of another kind, read back only as exactly T.
    template <class T>
    static GameContextValue Other(T value);

    // ---- Inspecting ----
    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsEmpty() const { return GetKind() == Kind::Empty; }
    // The value when it is exactly a T; nullptr otherwise.
    template <class T>
    const T* TryGet() const;
    // "Empty", "Int", "Float", "String", "Bool", or the type's name for another kind.
    std::string KindName() const;

    // ---- Reading ----
    // The value as a T. For an integer, float or boolean T: a T; an empty value throws
    // EmptyReferenceError. For any other T: a std::optional<T>, empty when the value is. A value
    // of another kind throws InvalidConversionError. `propertyId` names the source in messages.
    template <class T>
    auto As(std::string_view propertyId) const;

    // "" when empty, numbers in the fixed form of content/invariant_number.h, "True" or
    // "False", the text itself, or the type's name for another kind.
    std::string ToText() const;

    friend constexpr auto EnumNameTable(Kind) {
        using enum Kind;
        return std::to_array<platform::EnumName<Kind>>({{Empty, "Empty"},
                                                        {Int, "Int"},
                                                        {Float, "Float"},
                                                        {String, "String"},
                                                        {Bool, "Bool"},
                                                        {Other, "Other"}});
    }

  private:
    struct OtherValue {
        std::any value;
        std::string typeName;
    };

    // The name a read as T gives in messages.
    template <class T>
    static std::string RequestedName();
    [[noreturn]] static void ThrowEmpty(std::string_view propertyId, std::string_view requested);
    [[noreturn]] void ThrowWrongKind(std::string_view propertyId, std::string_view requested) const;

    // Alternatives in the order of Kind.
    std::variant<std::monostate, std::int32_t, float, std::string, bool, OtherValue> _value;
};

// ---- Templates ----

template <class T>
GameContextValue GameContextValue::Other(T value) {
    static_assert(!ContextValueKind<T> && !std::same_as<T, std::string>,
                  "integers, floats, booleans and texts have their own constructors");
    GameContextValue made;
    made._value = OtherValue{std::any(std::move(value)), platform::TypeName<T>()};
    return made;
}

template <class T>
const T* GameContextValue::TryGet() const {
    if constexpr (ContextValueKind<T> || std::same_as<T, std::string>) {
        return std::get_if<T>(&_value);
    } else {
        const auto* other = std::get_if<OtherValue>(&_value);
        return other != nullptr ? std::any_cast<T>(&other->value) : nullptr;
    }
}

template <class T>
std::string GameContextValue::RequestedName() {
    if constexpr (std::same_as<T, std::int32_t>) {
        return "Int";
    } else if constexpr (std::same_as<T, float>) {
        return "Float";
    } else if constexpr (std::same_as<T, bool>) {
        return "Bool";
    } else if constexpr (std::same_as<T, std::string>) {
        return "String";
    } else {
        return platform::TypeName<T>();
    }
}

template <class T>
auto GameContextValue::As(std::string_view propertyId) const {
    if constexpr (ContextValueKind<T>) {
        if (IsEmpty()) {
            ThrowEmpty(propertyId, RequestedName<T>());
        }
        if (const T* value = TryGet<T>()) {
            return *value;
        }
        ThrowWrongKind(propertyId, RequestedName<T>());
    } else {
        if (IsEmpty()) {
            return std::optional<T>();
        }
        if (const T* value = TryGet<T>()) {
            return std::optional<T>(*value);
        }
        ThrowWrongKind(propertyId, RequestedName<T>());
    }
}

}  // namespace Torvik::Internal::BaseTemplate
