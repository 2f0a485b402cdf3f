// Field tables: the one description of a tuned record's fields. A class publishes, in declaration
// order, one descriptor per instance field with its name, a getter and a setter of the type it is
// edited as, its markers for the parameter editor in declared order, and optionally its units,
// its limit and rules of the record that the field's value takes part in. The content loader,
// the parameter editor and the simulator's config command all read the table, so they accept and
// refuse the same values (field_checks.h).
//
// A class publishes its table through a function found by argument-dependent lookup, either a
// hidden friend (which also reaches private fields) or a free function in the class's namespace:
//
//   struct Tuning {
//       float speed = 3.5f;
//       friend const FieldTable<Tuning>& ConfiguratorFields(std::type_identity<Tuning>) {
//           static const FieldTable<Tuning> table{
//               Field("speed", &Tuning::speed, FloatFromConfiguratorAttribute{})
//                   .WithUnits("world units/s")
//                   .WithLimit(platform::NumberLimit::AtLeast(0))};
//           return table;
//       }
//   };
//
// The table must outlive every widget built from it (a function-local static does).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "content/number_limit.h"
#include "core/enum_names.h"
#include "parameter_editor/configurator_attribute.h"
#include "parameter_editor/field_value.h"

namespace Torvik::Internal::ParametersEditor {

// T is one of the Options.
template <class T, class... Options>
concept OneOf = (std::same_as<T, Options> || ...);

// The value types of edited fields: float, 32-bit integer, boolean, vector of three floats.
template <class T>
concept FieldValueType = OneOf<T, float, std::int32_t, bool, glm::vec3>;

// A field type the editor can read and write: one of the value types, or an enumeration stored
// as a 32-bit integer.
template <class Field>
concept EditableField = FieldValueType<EditedType<Field>>;

// The names of an enumeration field's values, with the values as the numbers it is edited as.
struct FieldNames {
    struct Entry {
        std::int32_t number;
        std::string name;
    };
    std::vector<Entry> entries;  // in the enumeration's name table order

    // Every name, joined by ", ", for messages.
    std::string List() const {
        std::string list;
        for (const Entry& entry : entries) {
            list += (list.empty() ? "" : ", ") + entry.name;
        }
        return list;
    }
    // The number of a name; nothing for a name no value has.
    std::optional<std::int32_t> Parse(std::string_view name) const {
        for (const Entry& entry : entries) {
            if (entry.name == name) {
                return entry.number;
            }
        }
        return std::nullopt;
    }
    // The name of a number; nothing for a number no value has.
    std::optional<std::string> NameOf(std::int32_t number) const {
        for (const Entry& entry : entries) {
            if (entry.number == number) {
                return entry.name;
            }
        }
        return std::nullopt;
    }
};

template <class Owner>
class FieldDescriptor {
  public:
    // A rule of the whole record that this field's value takes part in, reported under `field`:
    // `broken` gives what was expected when the record breaks it, and nothing when it holds.
    struct Rule {
        std::string field;
        std::function<std::optional<std::string>(const Owner&)> broken;
    };

    // The member `member` of Owner, published as `name` (the field's own name: it is the key of
    // the stored value). Every marker must fit the member's type, or this does not compile.
    template <EditableField Member, MarkerFits<Member>... Markers>
    FieldDescriptor(std::string name, Member Owner::*member, Markers... markers)
        : _name(std::move(name)),
          _markers{ConfiguratorMarker(std::move(markers))...},
          _get([member](const Owner& owner) {
              return FieldValue(static_cast<EditedType<Member>>(owner.*member));
          }),
          _set([member, what = "field '" + _name + "'"](Owner& owner, const FieldValue& value) {
              owner.*member = static_cast<Member>(Expect<EditedType<Member>>(value, what));
          }) {
        if constexpr (platform::NamedEnum<Member>) {
            _names.emplace();
            for (const auto& entry : EnumNameTable(Member{})) {
                _names->entries.push_back(
                    {static_cast<std::int32_t>(entry.value), std::string(entry.name)});
            }
        }
    }

    // ---- Description (written after the constructor in a table entry) ----
    // What the value is measured in: "world units/s", "seconds".
    FieldDescriptor WithUnits(std::string units) && {
        _units = std::move(units);
        return std::move(*this);
    }
    // The limit of a number field.
    FieldDescriptor WithLimit(platform::NumberLimit limit) && {
        _numberLimit = limit;
        return std::move(*this);
    }
    // The limit of a range kept in a vector field.
    FieldDescriptor WithRange(platform::RangeLimit limit) && {
        _rangeLimit = limit;
        return std::move(*this);
    }
    // A rule of the record, checked once this field has its value (see Rule).
    FieldDescriptor WithRule(std::string field,
                             std::function<std::optional<std::string>(const Owner&)> broken) && {
        _rules.push_back({std::move(field), std::move(broken)});
        return std::move(*this);
    }

    const std::string& Name() const { return _name; }
    // In declared order.
    const std::vector<ConfiguratorMarker>& Markers() const { return _markers; }
    const std::string& Units() const { return _units; }
    const std::optional<platform::NumberLimit>& NumberLimit() const { return _numberLimit; }
    const std::optional<platform::RangeLimit>& RangeLimit() const { return _rangeLimit; }
    const std::vector<Rule>& Rules() const { return _rules; }
    // The value names of an enumeration field; nothing for other fields.
    const std::optional<FieldNames>& Names() const { return _names; }

    // The field's value in `owner`, of the type it is edited as.
    FieldValue Get(const Owner& owner) const { return _get(owner); }
    // Writes a value of that type into `owner`; another kind throws InvalidConversionError.
    void Set(Owner& owner, const FieldValue& value) const { _set(owner, value); }

    // What the field's own limit expects ("a number > 0", the content loader's words) when
    // `owner`'s value breaks it; nothing when it keeps it or the field has no limit.
    std::optional<std::string> LimitBroken(const Owner& owner) const {
        const FieldValue value = Get(owner);
        if (_numberLimit) {
            if (const auto* number = std::get_if<float>(&value);
                number != nullptr && !_numberLimit->Accepts(*number)) {
                return "a number" + _numberLimit->Describe();
            }
            if (const auto* number = std::get_if<std::int32_t>(&value);
                number != nullptr && !_numberLimit->Accepts(*number)) {
                return "a whole number" + _numberLimit->Describe();
            }
        }
        if (const auto* range = std::get_if<glm::vec3>(&value);
            _rangeLimit && range != nullptr && !_rangeLimit->Accepts(*range)) {
            return _rangeLimit->Describe();
        }
        return std::nullopt;
    }

  private:
    std::string _name;
    std::vector<ConfiguratorMarker> _markers;
    std::function<FieldValue(const Owner&)> _get;
    std::function<void(Owner&, const FieldValue&)> _set;
    std::string _units;
    std::optional<platform::NumberLimit> _numberLimit;
    std::optional<platform::RangeLimit> _rangeLimit;
    std::vector<Rule> _rules;
    std::optional<FieldNames> _names;
};

// A class's published fields, in declaration order.
template <class Owner>
using FieldTable = std::vector<FieldDescriptor<Owner>>;

// A descriptor of `member`, with Owner taken from the member pointer.
template <class Owner, EditableField Member, MarkerFits<Member>... Markers>
FieldDescriptor<Owner> Field(std::string name, Member Owner::*member, Markers... markers) {
    return FieldDescriptor<Owner>(std::move(name), member, std::move(markers)...);
}

// A class that publishes a field table (see the top of this file).
template <class T>
concept PublishesConfiguratorFields = requires {
    { ConfiguratorFields(std::type_identity<T>{}) } -> std::same_as<const FieldTable<T>&>;
};

template <PublishesConfiguratorFields T>
const FieldTable<T>& FieldsOf() {
    return ConfiguratorFields(std::type_identity<T>{});
}

}  // namespace Torvik::Internal::ParametersEditor
