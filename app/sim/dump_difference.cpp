/*
 * Finds the first place where two JSON states differ and words it for a message, and writes JSON
 * as a single word. Difference walks both values together, depth first, building the path as it
 * descends, and the first mismatch found ends the walk.
 */
#include "dump_difference.h"

namespace {

using Json = nlohmann::ordered_json;

// A null pointer stands for a value that is absent and reads as "nothing", which keeps it apart
// from a JSON null, shown as null.
std::string Describe(const std::string& path, const Json* recorded, const Json* replayed) {
    const auto show = [](const Json* value) { return value ? value->dump() : "nothing"; };
    return (path.empty() ? "the state" : path) + ": recorded " + show(recorded) + ", replayed " +
           show(replayed);
}

std::optional<std::string> Difference(const std::string& path, const Json& recorded,
                                      const Json& replayed) {
    if (recorded.is_object() && replayed.is_object()) {
        for (const auto& [key, value] : recorded.items()) {
            const std::string field = path.empty() ? key : path + "." + key;
            const auto found = replayed.find(key);
            if (found == replayed.end()) {
                return Describe(field, &value, nullptr);
            }
            if (auto difference = Difference(field, value, *found)) {
                return difference;
            }
        }
        // Shared fields were compared above, so this looks just for fields the recording lacks.
        // The order of fields alone is never a difference.
        for (const auto& [key, value] : replayed.items()) {
            if (!recorded.contains(key)) {
                return Describe(path.empty() ? key : path + "." + key, nullptr, &value);
            }
        }
        return std::nullopt;
    }
    if (recorded.is_array() && replayed.is_array()) {
        // Shared elements are compared before the lengths, so a changed element is reported ahead
        // of a missing one. For fish recorded as [1,2,3] and replayed as [1,2] the answer is
        // "fish[2]: recorded 3, replayed nothing".
        const std::size_t shared = std::min(recorded.size(), replayed.size());
        for (std::size_t i = 0; i < shared; ++i) {
            if (auto difference =
                    Difference(path + "[" + std::to_string(i) + "]", recorded[i], replayed[i])) {
                return difference;
            }
        }
        if (recorded.size() != replayed.size()) {
            const std::string element = path + "[" + std::to_string(shared) + "]";
            return shared < recorded.size() ? Describe(element, &recorded[shared], nullptr)
                                            : Describe(element, nullptr, &replayed[shared]);
        }
        return std::nullopt;
    }
    // Not `!=`, which holds a NaN equal to every number.
    if (!(recorded == replayed)) {
        return Describe(path, &recorded, &replayed);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FirstDifference(const Json& recorded, const Json& replayed) {
    return Difference("", recorded, replayed);
}

std::string SpacelessJson(const Json& value) {
    std::string text;
    // dump() without an indent puts no spaces between tokens, so those found here are inside
    // strings or keys, where the escape parses back to a space.
    for (const char c : value.dump()) {
        text += c == ' ' ? std::string("\\u0020") : std::string(1, c);
    }
    return text;
}
