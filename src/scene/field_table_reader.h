// Reads the fields of a record that publishes a field table (parameter_editor/field_descriptor.h)
// from JSON content: each field in table order as its kind is written (numbers, true/false,
// vectors as [x, y, z], enumerations by name), checked against the field's limit and then the
// rules it takes part in, with the messages of JsonFields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec3.hpp>

#include "parameter_editor/field_descriptor.h"
#include "scene/json_fields.h"

template <class Owner>
void ReadTableFields(JsonFields& fields,
                     const Torvik::Internal::ParametersEditor::FieldTable<Owner>& table,
                     Owner& record) {
    using Torvik::Internal::ParametersEditor::FieldValue;
    for (const auto& field : table) {
        const std::string& name = field.Name();
        FieldValue value = field.Get(record);
        if (auto* flag = std::get_if<bool>(&value)) {
            fields.Read(name, *flag);
        } else if (auto* number = std::get_if<float>(&value)) {
            fields.Read(name, *number, field.NumberLimit().value_or(NumberLimit{}));
        } else if (auto* whole = std::get_if<std::int32_t>(&value); whole && field.Names()) {
            const auto& names = *field.Names();
            fields.ReadName(name, *whole, names.List(),
                            [&names](std::string_view text) { return names.Parse(text); });
        } else if (whole) {
            fields.Read(name, *whole, field.NumberLimit().value_or(NumberLimit{}));
        } else if (field.RangeLimit()) {
            fields.ReadRange(name, std::get<glm::vec3>(value), field.RangeLimit()->minimum);
        } else {
            fields.Read(name, std::get<glm::vec3>(value));
        }
        field.Set(record, value);
        for (const auto& rule : field.Rules()) {
            const auto expected = rule.broken(record);
            fields.Expect(!expected, rule.field, expected.value_or(""));
        }
    }
}
