// Which edits of a tuned record a field table refuses, and with what message. The message is the
// content loader's for the same value, after the file's name: "field 'levelSize': expected a
// number > 0 and <= 500, found 600". The parameter editor and the simulator's config command
// refuse an edit so.
#pragma once

#include <optional>
#include <string>

#include "parameter_editor/field_descriptor.h"
#include "parameter_editor/field_value.h"

namespace Torvik::Internal::ParametersEditor {

// The value as content writes it: numbers in general form, vectors as [x,y,z], booleans as true
// or false, an enumeration's number as its name in quotes when `names` has one for it.
std::string QuoteFieldValue(const FieldValue& value, const std::optional<FieldNames>& names);

// The message an edit of `field` to `value` in `record` is refused with, or nothing when it is
// taken. An edit is refused when the value breaks the field's own limit, or when the record with
// it breaks a limit or rule of the table that the record kept before.
template <class Owner>
std::optional<std::string> EditRefusal(const FieldTable<Owner>& table,
                                       const FieldDescriptor<Owner>& field, const Owner& record,
                                       const FieldValue& value) {
    Owner edited = record;
    field.Set(edited, value);
    // "field 'NAME': expected EXPECTED, found VALUE", VALUE as the edited record holds it.
    const auto refusal = [&](const std::string& name, const std::string& expected) {
        std::string message = "field '" + name + "': expected " + expected;
        for (const FieldDescriptor<Owner>& reported : table) {
            if (reported.Name() == name) {
                message += ", found " + QuoteFieldValue(reported.Get(edited), reported.Names());
            }
        }
        return message;
    };
    if (const auto expected = field.LimitBroken(edited)) {
        return refusal(field.Name(), *expected);
    }
    for (const FieldDescriptor<Owner>& other : table) {
        if (const auto expected = other.LimitBroken(edited);
            expected && !other.LimitBroken(record)) {
            return refusal(other.Name(), *expected);
        }
        for (const auto& rule : other.Rules()) {
            if (const auto expected = rule.broken(edited); expected && !rule.broken(record)) {
                return refusal(rule.field, *expected);
            }
        }
    }
    return std::nullopt;
}

}  // namespace Torvik::Internal::ParametersEditor
