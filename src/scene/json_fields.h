// Reads JSON content into records, field by field, with messages that name the file, the field
// and what was expected: "content/game_config.json: field 'levelSize': expected a number > 0,
// found "big"". A field the record reads but the content leaves out keeps the record's value; a
// field the content has but the record does not read is reported, so a misspelt name is never
// ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/content_files.h"
#include "content/number_limit.h"
#include "core/enum_names.h"

// Limits of a number field, checked on the value the record ends up with.
using platform::NumberLimit;

class JsonFields;
using ReadFields = std::function<void(JsonFields&)>;

// What a field the reader asks for but the content leaves out means.
enum class MissingFields {
    KeepDefaults,  // the record keeps its own value (records written by hand, tests)
    AreErrors,     // reported like a wrong value (the authored files: every field is written)
};

// Parses `text`, the content file named `source` in messages, as one JSON object and hands its
// fields to `read`. Throws platform::ContentError for malformed JSON, a key repeated in one
// object, a field of the wrong kind or out of its limits, and a field nothing reads.
void ReadJsonContent(std::string_view text, std::string_view source, const ReadFields& read,
                     MissingFields missing = MissingFields::KeepDefaults);

// The fields of one JSON object.
class JsonFields {
  public:
    // `path` is where the object sits in the file ("" for the top level, "levels[0]").
    JsonFields(const nlohmann::json& object, std::string_view source, std::string path,
               MissingFields missing);

    // Whether the object has the field, and whether a field left out is an error.
    bool Has(std::string_view name) const { return _object.find(name) != _object.end(); }
    bool MissingFieldsAreErrors() const { return _missing == MissingFields::AreErrors; }

    // ---- Values ----
    void Read(std::string_view name, bool& value);
    void Read(std::string_view name, float& value, NumberLimit limit = {});
    void Read(std::string_view name, std::int32_t& value, NumberLimit limit = {});
    void Read(std::string_view name, std::string& value);
    // Vectors written as arrays of 2, 3 or 4 numbers: [x, y], [x, y, z], [r, g, b, a].
    void Read(std::string_view name, glm::vec2& value);
    void Read(std::string_view name, glm::vec3& value);
    void Read(std::string_view name, glm::vec4& value);
    // A colour written as [r, g, b, a], each from 0 to 1.
    void ReadColor(std::string_view name, glm::vec4& value);
    // A range kept in a vector, [lowest, highest, unused], with minimum <= lowest <= highest.
    void ReadRange(std::string_view name, glm::vec3& range, float minimum);
    // An enumeration value by its name.
    template <platform::NamedEnum E>
    void Read(std::string_view name, E& value);
    // An enumeration value kept as its number, by its name: `names` lists the names for messages
    // ("Follow, ThirdPerson") and `parse` gives the number of a name, or nothing.
    void ReadName(std::string_view name, std::int32_t& value, std::string_view names,
                  const std::function<std::optional<std::int32_t>(std::string_view)>& parse);
    // An enumeration value by its name, or null for none.
    template <platform::NamedEnum E>
    void Read(std::string_view name, std::optional<E>& value);

    // ---- Nested objects ----
    // A list of objects: `read` gets the fields of each element in order. The list must have at
    // least `minimumCount` elements; when that is 0 an absent list reads nothing.
    void ReadObjects(std::string_view name, std::size_t minimumCount, const ReadFields& read);
    // An object: `read` gets its fields.
    void ReadObject(std::string_view name, const ReadFields& read);

    // ---- Errors ----
    // Runs `check` on the field's value once read (a file it names, say); a ContentError it
    // throws is reported as the field's: "<file>: field '<path>': <its message>".
    void CheckWith(std::string_view name, const std::function<void()>& check) const;
    // Reports the field as missing (expected to be `expected`) when the object lacks it.
    void Require(std::string_view name, std::string_view expected);
    // Reports the field unless `ok`. A field that is present is reported at once; a missing one
    // once the whole object is read and only if no field of the object is unknown, since an
    // unknown field is most likely the missing one misspelt.
    void Expect(bool ok, std::string_view name, std::string_view expected);

  private:
    friend void ReadJsonContent(std::string_view, std::string_view, const ReadFields&,
                                MissingFields);

    // Hands the fields to `read`, then reports the first field no read asked for, then the first
    // missing field that Expect reported.
    void ReadAll(const ReadFields& read);
    // Reports the field as not being `expected` (e.g. "a number"), quoting what it holds.
    [[noreturn]] void Fail(std::string_view name, std::string_view expected,
                           const nlohmann::json& found) const;
    // The field's value, or nullptr when absent (reported as missing, expected to be
    // `expected`, when missing fields are errors); the name becomes a known field either way.
    const nlohmann::json* Find(std::string_view name, std::string_view expected);
    // Reads an array of exactly `count` floats into `values`.
    void ReadNumbers(std::string_view name, float* values, std::size_t count,
                     std::string_view expected);
    // The value whose name the field holds; reports the field otherwise.
    template <platform::NamedEnum E>
    E ParseName(std::string_view name, const nlohmann::json& field,
                std::string_view expected) const;

    const nlohmann::json& _object;
    std::string _source;
    std::string _path;
    MissingFields _missing;
    std::vector<std::string> _known;
    std::string _missingFieldError;  // the first one; empty when none
};

template <platform::NamedEnum E>
E JsonFields::ParseName(std::string_view name, const nlohmann::json& field,
                        std::string_view expected) const {
    const std::optional<E> parsed = field.is_string()
                                        ? platform::FromName<E>(field.get_ref<const std::string&>())
                                        : std::nullopt;
    if (!parsed) {
        Fail(name, expected, field);
    }
    return *parsed;
}

template <platform::NamedEnum E>
void JsonFields::Read(std::string_view name, E& value) {
    const std::string expected = "one of " + platform::NameList<E>();
    if (const nlohmann::json* field = Find(name, expected)) {
        value = ParseName<E>(name, *field, expected);
    }
}

template <platform::NamedEnum E>
void JsonFields::Read(std::string_view name, std::optional<E>& value) {
    const std::string expected = "one of " + platform::NameList<E>() + ", or null";
    if (const nlohmann::json* field = Find(name, expected)) {
        value = field->is_null() ? std::nullopt
                                 : std::optional<E>(ParseName<E>(name, *field, expected));
    }
}
