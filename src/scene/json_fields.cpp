/*
 * Turns JSON text into typed values and reports mistakes as a ContentError with the field's path
 * and what was expected. ReadJsonContent parses the whole text first, which already rejects
 * duplicate keys and excessive nesting, then gives the caller's callback a JsonFields for the top
 * object. Find and Require note each requested name, so ReadAll can afterwards report names in the
 * file that were never asked for. Missing fields are remembered until then, and nested objects and
 * list elements get a JsonFields of their own with a longer path.
 */
#include "scene/json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <glm/gtc/type_ptr.hpp>

#include "content/printable_text.h"

using nlohmann::json;
using platform::ContentError;
using platform::PrintableText;

namespace {

// Longest quotation of a field's value in a message. [Units: characters]
constexpr std::size_t kMaxQuoteLength = 60;
// Deepest nesting of objects and arrays a content file may have (the game's files use 4): each
// level's path is kept while parsing, so a file of thousands of levels took time and memory
// growing with the square of its depth. [Limit: levels]
constexpr std::size_t kMaxDepth = 64;

// A value of the file as messages quote it: its JSON text, cut to kMaxQuoteLength, printable.
std::string Quote(const json& value) {
    std::string text = value.dump();
    if (text.size() > kMaxQuoteLength) {
        // Leaves room for the three dots. text[end] is the first byte dropped: if byte 57 lies
        // inside a multi-byte character, the loop steps back to its leading byte and the whole
        // character goes.
        std::size_t end = kMaxQuoteLength - 3;
        while ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;  // never cut a UTF-8 sequence in two
        }
        text.resize(end);
        text += "...";
    }
    return PrintableText(text);
}

// Top-level names have an empty parent and take no dot: "poles" at the top, but "poles[2].color"
// further down.
std::string ChildPath(std::string_view parent, std::string_view name) {
    return parent.empty() ? std::string(name) : std::string(parent) + "." + std::string(name);
}

std::string ElementPath(std::string_view parent, std::size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

// A number that a 32-bit float holds without overflowing.
bool FitsFloat(const json& value) {
    if (!value.is_number()) {
        return false;
    }
    // Checked as a double, before any conversion: 1e39 is a valid double but lies above the
    // largest float, about 3.4e38.
    const double number = value.get<double>();
    return std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max();
}

// Reports a key that appears twice in one object, which JSON parsers silently resolve by
// keeping one of the values. Follows the parse through its events to name the key's path.
class DuplicateKeyCheck {
  public:
    // Holds one entry per object or array still open, outermost first, so the last entry is where
    // the parser currently is. In {"a": [1, {"b": 2}]} the value 1 moves the array's index to 1,
    // and the inner object therefore gets the path "a[1]".
    explicit DuplicateKeyCheck(std::string_view source) : _source(source) {}

    void OnEvent(json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // Tested before the push, so 64 open levels are accepted and the next one throws.
                // The stack cannot be empty here, which NextChildPath relies on.
                if (_containers.size() >= kMaxDepth) {
                    throw ContentError(_source + ": field '" + NextChildPath() +
                                       "': objects and arrays nested deeper than " +
                                       std::to_string(kMaxDepth) + " levels");
                }
                // The path is worked out while the parent is still the last entry; the outermost
                // container has no parent and gets an empty path.
                _containers.push_back({event == json::parse_event_t::array_start,
                                       _containers.empty() ? "" : NextChildPath(),
                                       {},
                                       {},
                                       0});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // Pop first, then count: the container that just closed was itself an element of
                // the one around it, and it is that one's index that has to move.
                _containers.pop_back();
                EndElement();
                break;
            case json::parse_event_t::key: {
                Container& object = _containers.back();
                object.lastKey = parsed.get<std::string>();
                // Insertion fails when the key was already seen in this same object. Equal keys in
                // different objects are fine, since each container has its own set.
                if (!object.keys.insert(object.lastKey).second) {
                    throw ContentError(_source + ": field '" +
                                       ChildPath(object.path, object.lastKey) +
                                       "': appears more than once in the same object");
                }
                break;
            }
            case json::parse_event_t::value:
                EndElement();
                break;
        }
    }

  private:
    struct Container {
        bool isArray;
        std::string path;
        std::set<std::string> keys;
        std::string lastKey;
        std::size_t nextIndex;
    };

    std::string NextChildPath() const {
        const Container& parent = _containers.back();
        return parent.isArray ? ElementPath(parent.path, parent.nextIndex)
                              : ChildPath(parent.path, parent.lastKey);
    }

    // A value or a nested container ended: an array moves on to its next element.
    void EndElement() {
        // Does nothing inside an object, where the next key event sets the name, or after the
        // outermost container has closed.
        if (!_containers.empty() && _containers.back().isArray) {
            ++_containers.back().nextIndex;
        }
    }

    std::string _source;
    std::vector<Container> _containers;
};

json Parse(std::string_view text, std::string_view source) {
    DuplicateKeyCheck duplicates(source);
    try {
        return json::parse(text, [&](int, json::parse_event_t event, json& parsed) {
            duplicates.OnEvent(event, parsed);
            // Returning true keeps every parsed value in the document; the callback is there only
            // to watch.
            return true;
        });
    } catch (const json::exception& error) {
        // A syntax error, or a number too large for a double (out_of_range.406). Drop the
        // library's "[json.exception.parse_error.101] " prefix; what it quotes of the file is
        // made printable.
        const std::string_view what = error.what();
        const auto prefixEnd = what.find("] ");
        throw ContentError(
            std::string(source) + ": not valid JSON: " +
            PrintableText(prefixEnd == std::string_view::npos ? what : what.substr(prefixEnd + 2)));
    }
}

}  // namespace

void ReadJsonContent(std::string_view text, std::string_view source, const ReadFields& read,
                     MissingFields missing) {
    // Syntax, duplicate keys and depth are settled for the whole text here, before the callback
    // reads its first field.
    const json document = Parse(text, source);
    if (!document.is_object()) {
        throw ContentError(std::string(source) +
                           ": expected a JSON object at the top level, found " + Quote(document));
    }
    JsonFields(document, source, "", missing).ReadAll(read);
}

JsonFields::JsonFields(const json& object, std::string_view source, std::string path,
                       MissingFields missing)
    : _object(object), _source(source), _path(std::move(path)), _missing(missing) {}

// Returns null for an absent field, and the caller then leaves its value alone. Noting the name
// comes first, so that even an absent field appears in the list of known ones. When missing fields
// are errors, the absence is recorded here and thrown later by ReadAll.
const json* JsonFields::Find(std::string_view name, std::string_view expected) {
    _known.emplace_back(name);
    const auto found = _object.find(name);
    if (found == _object.end()) {
        Expect(_missing == MissingFields::KeepDefaults, name, expected);
        return nullptr;
    }
    return &*found;
}

void JsonFields::Fail(std::string_view name, std::string_view expected, const json& found) const {
    throw ContentError(_source + ": field '" + ChildPath(_path, name) + "': expected " +
                       std::string(expected) + ", found " + Quote(found));
}

// Runs a check that knows nothing of the file and puts the source and the field's path in front of
// its message. Exceptions of other types pass through unchanged.
void JsonFields::CheckWith(std::string_view name, const std::function<void()>& check) const {
    try {
        check();
    } catch (const ContentError& error) {
        throw ContentError(_source + ": field '" + ChildPath(_path, name) + "': " + error.what());
    }
}

// A field that is present but wrong throws at once and quotes its value. For an absent one the
// message is stored, and only the first is kept, so callers carry on after this returns with their
// value unchanged.
void JsonFields::Expect(bool ok, std::string_view name, std::string_view expected) {
    if (ok) {
        return;
    }
    if (const auto found = _object.find(name); found != _object.end()) {
        Fail(name, expected, *found);
    }
    if (_missingFieldError.empty()) {
        _missingFieldError = _source + ": field '" + ChildPath(_path, name) + "': expected " +
                             std::string(expected) + ", but the field is missing";
    }
}

// The callback has to ask for every field it accepts on every path, because a name it skips is
// reported as unknown.
void JsonFields::ReadAll(const ReadFields& read) {
    read(*this);
    // Unknown names are reported before missing ones: if "color" is written "colour", the message
    // points at the misspelling and lists the accepted names instead of calling "color" missing.
    for (const auto& [name, value] : _object.items()) {
        if (std::find(_known.begin(), _known.end(), name) != _known.end()) {
            continue;
        }
        std::string known;
        for (const std::string& knownName : _known) {
            known += (known.empty() ? "" : ", ") + knownName;
        }
        throw ContentError(_source + ": field '" + ChildPath(_path, name) +
                           "': unknown field; the known fields here are " + known);
    }
    if (!_missingFieldError.empty()) {
        throw ContentError(_missingFieldError);
    }
}

void JsonFields::Read(std::string_view name, bool& value) {
    if (const json* field = Find(name, "true or false")) {
        if (!field->is_boolean()) {
            Fail(name, "true or false", *field);
        }
        value = field->get<bool>();
    }
}

void JsonFields::Read(std::string_view name, float& value, NumberLimit limit) {
    if (const json* field = Find(name, "a number" + limit.Describe())) {
        if (!field->is_number()) {
            Fail(name, "a number" + limit.Describe(), *field);
        }
        // Separate from the type test so that a number which is too large gets a message about
        // range.
        if (!FitsFloat(*field)) {
            Fail(name, "a number within the range of a 32-bit float", *field);
        }
        value = field->get<float>();
    }
    // Runs for an absent field too: a default outside the limit counts as a missing field, even
    // when defaults may be kept.
    Expect(limit.Accepts(value), name, "a number" + limit.Describe());
}

void JsonFields::Read(std::string_view name, std::int32_t& value, NumberLimit limit) {
    if (const json* field = Find(name, "a whole number" + limit.Describe())) {
        constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
        constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();
        // Unsigned values are compared as unsigned, because 18446744073709551615 read as a signed
        // 64-bit number would become -1 and pass. Other integers, the negative ones, are compared
        // as signed.
        const bool fits = field->is_number_unsigned()
                              ? field->get<std::uint64_t>() <= std::uint64_t{kHighest}
                              : field->is_number_integer() &&
                                    field->get<std::int64_t>() >= kLowest &&
                                    field->get<std::int64_t>() <= kHighest;
        // 3000000000 is whole but too large and gets the range message; 2.5 is not whole and gets
        // the general one, as does 2.0, which JSON parsing stores as a floating-point number.
        if (!fits) {
            Fail(name,
                 field->is_number_integer() ? "a whole number within the range of a 32-bit integer"
                                            : "a whole number" + limit.Describe(),
                 *field);
        }
        value = field->get<std::int32_t>();
    }
    Expect(limit.Accepts(value), name, "a whole number" + limit.Describe());
}

void JsonFields::Read(std::string_view name, std::string& value) {
    if (const json* field = Find(name, "a text in quotes")) {
        if (!field->is_string()) {
            Fail(name, "a text in quotes", *field);
        }
        value = field->get<std::string>();
    }
}

void JsonFields::ReadNumbers(std::string_view name, float* values, std::size_t count,
                             std::string_view expected) {
    if (const json* field = Find(name, expected)) {
        // The length and every element are checked before anything is written, so a bad array
        // never leaves `values` half filled. `values` must have room for `count` floats.
        if (!field->is_array() || field->size() != count ||
            !std::all_of(field->begin(), field->end(), FitsFloat)) {
            Fail(name, expected, *field);
        }
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = (*field)[i].get<float>();
        }
    }
}

void JsonFields::Read(std::string_view name, glm::vec2& value) {
    ReadNumbers(name, glm::value_ptr(value), 2, "an array of 2 numbers [x, y]");
}

void JsonFields::Read(std::string_view name, glm::vec3& value) {
    ReadNumbers(name, glm::value_ptr(value), 3, "an array of 3 numbers [x, y, z]");
}

void JsonFields::Read(std::string_view name, glm::vec4& value) {
    ReadNumbers(name, glm::value_ptr(value), 4, "an array of 4 numbers [r, g, b, a]");
}

void JsonFields::ReadColor(std::string_view name, glm::vec4& value) {
    constexpr const char* kExpected = "an array of 4 numbers [r, g, b, a], each from 0 to 1";
    ReadNumbers(name, glm::value_ptr(value), 4, kExpected);
    // Both ends are allowed. The test sees the final value, so it covers a kept default as well as
    // one read from the file.
    const auto inRange = [](float channel) { return channel >= 0.0f && channel <= 1.0f; };
    Expect(inRange(value.r) && inRange(value.g) && inRange(value.b) && inRange(value.a), name,
           kExpected);
}

// Makes a field mandatory even when missing fields may keep defaults. It neither reads the value
// nor throws for an absent one; the error surfaces at the end of ReadAll.
void JsonFields::Require(std::string_view name, std::string_view expected) {
    _known.emplace_back(name);
    Expect(_object.contains(name), name, expected);
}

void JsonFields::ReadRange(std::string_view name, glm::vec3& range, float minimum) {
    // Reads the three numbers first; the limit then judges them together, including a default that
    // was kept.
    Read(name, range);
    const platform::RangeLimit limit{minimum};
    Expect(limit.Accepts(range), name, limit.Describe());
}

void JsonFields::ReadName(
    std::string_view name, std::int32_t& value, std::string_view names,
    const std::function<std::optional<std::int32_t>(std::string_view)>& parse) {
    const std::string expected = "one of " + std::string(names);
    if (const json* field = Find(name, expected)) {
        // A value that is not text never reaches `parse`. It ends as "no result", just like a name
        // `parse` does not recognise, and both give the message listing the choices.
        const std::optional<std::int32_t> parsed =
            field->is_string() ? parse(field->get_ref<const std::string&>()) : std::nullopt;
        if (!parsed) {
            Fail(name, expected, *field);
        }
        value = *parsed;
    }
}

void JsonFields::ReadObjects(std::string_view name, std::size_t minimumCount,
                             const ReadFields& read) {
    const std::string expected = minimumCount == 0
                                     ? "a list of objects"
                                     : "a list of at least " + std::to_string(minimumCount) +
                                           (minimumCount == 1 ? " object" : " objects");
    const json* field = Find(name, expected);
    if (field == nullptr) {
        // An absent list is acceptable only when no entries are needed. If Find has already
        // recorded the absence, that first message stands.
        Expect(minimumCount == 0, name, expected);
        return;
    }
    // An empty array passes when the minimum is 0, and then the callback never runs.
    if (!field->is_array() || field->size() < minimumCount) {
        Fail(name, expected, *field);
    }
    const std::string listPath = ChildPath(_path, name);
    for (std::size_t index = 0; index < field->size(); ++index) {
        const json& element = (*field)[index];
        const std::string path = ElementPath(listPath, index);
        if (!element.is_object()) {
            throw ContentError(_source + ": field '" + path + "': expected an object, found " +
                               Quote(element));
        }
        // A fresh reader for each element keeps its known names and missing fields apart from its
        // neighbours'. An element is fully checked before the next is read, with a path such as
        // "poles[1]" in its messages.
        JsonFields(element, _source, path, _missing).ReadAll(read);
    }
}

void JsonFields::ReadObject(std::string_view name, const ReadFields& read) {
    const json* field = Find(name, "an object");
    if (field == nullptr) {
        // The callback is not run for an absent object, so everything it would have filled keeps
        // its defaults.
        return;
    }
    if (!field->is_object()) {
        Fail(name, "an object", *field);
    }
    JsonFields(*field, _source, ChildPath(_path, name), _missing).ReadAll(read);
}
