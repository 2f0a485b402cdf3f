// Field tables: how a class offers its fields to the parameter editor. A marked class publishes,
// in declaration order, one descriptor per instance field with its name, a getter and a setter
// of the type it is edited as, and its markers in declared order.
//
// A class publishes its table through a function found by argument-dependent lookup, either a
// hidden friend (which also reaches private fields) or a free function in the class's namespace:
//
//   struct Tuning {
//       float speed = 3.5f;
//       friend const FieldTable<Tuning>& ConfiguratorFields(std::type_identity<Tuning>) {
//           static const FieldTable<Tuning> table{
//               Field("speed", &Tuning::speed, FloatFromConfiguratorAttribute{})};
//           return table;
//       }
//   };
//
// The table must outlive every widget built from it (a function-local static does).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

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

template <class Owner>
class FieldDescriptor {
  public:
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
          }) {}

    const std::string& Name() const { return _name; }
    // In declared order.
    const std::vector<ConfiguratorMarker>& Markers() const { return _markers; }

    // The field's value in `owner`, of the type it is edited as.
    FieldValue Get(const Owner& owner) const { return _get(owner); }
    // Writes a value of that type into `owner`; another kind throws InvalidConversionError.
    void Set(Owner& owner, const FieldValue& value) const { _set(owner, value); }

  private:
    std::string _name;
    std::vector<ConfiguratorMarker> _markers;
    std::function<FieldValue(const Owner&)> _get;
    std::function<void(Owner&, const FieldValue&)> _set;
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
