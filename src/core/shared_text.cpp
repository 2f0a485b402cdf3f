#include "core/shared_text.h"

#include <functional>
#include <unordered_map>

namespace platform {

namespace {
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
using TextTable = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

// Never destroyed: objects may outlive static destruction. The map's nodes never move.
TextTable& Table() {
    static auto* const table = new TextTable;
    return *table;
}
}  // namespace

SharedText::Entry& SharedText::Acquire(std::string_view text) {
    TextTable& table = Table();
    auto found = table.find(text);
    if (found == table.end()) {
        found = table.emplace(std::string(text), 0).first;
    }
    ++found->second;
    return *found;
}

void SharedText::Release(Entry& entry) {
    if (--entry.second == 0) {
        TextTable& table = Table();
        table.erase(table.find(std::string_view(entry.first)));
    }
}

SharedText& SharedText::operator=(const SharedText& other) {
    ++other._entry->second;  // first: `other` may be this
    Release(*_entry);
    _entry = other._entry;
    return *this;
}

void SharedText::Assign(std::string_view text) {
    Entry& next = Acquire(text);  // first: `text` may be this holder's own
    Release(*_entry);
    _entry = &next;
}

}  // namespace platform
