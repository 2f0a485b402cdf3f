#include "core/shared_text.h"

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct Entry {
    std::string text;
    std::size_t holders = 0;
};

struct TextTable {
    std::deque<Entry> entries;  // grows at the end only, so texts never move
    std::vector<std::uint32_t> freeEntries;
    std::unordered_map<std::string_view, std::uint32_t> indexOf;  // views of the entries' texts
};

// Never destroyed: objects may outlive static destruction.
TextTable& Table() {
    static auto* const table = new TextTable;
    return *table;
}

}  // namespace

const std::string& SharedText::str() const {
    return Table().entries[_index].text;
}

std::uint32_t SharedText::Acquire(std::string_view text) {
    TextTable& table = Table();
    if (const auto found = table.indexOf.find(text); found != table.indexOf.end()) {
        ++table.entries[found->second].holders;
        return found->second;
    }
    std::uint32_t index;
    if (table.freeEntries.empty()) {
        index = static_cast<std::uint32_t>(table.entries.size());
        table.entries.emplace_back();
    } else {
        index = table.freeEntries.back();
        table.freeEntries.pop_back();
    }
    Entry& entry = table.entries[index];
    entry.text = text;
    entry.holders = 1;
    table.indexOf.emplace(entry.text, index);
    return index;
}

void SharedText::Share(std::uint32_t index) {
    ++Table().entries[index].holders;
}

void SharedText::Release(std::uint32_t index) {
    TextTable& table = Table();
    Entry& entry = table.entries[index];
    if (--entry.holders == 0) {
        table.indexOf.erase(entry.text);
        entry.text = std::string();  // gives a long text's memory back
        table.freeEntries.push_back(index);
    }
}

SharedText& SharedText::operator=(const SharedText& other) {
    Share(other._index);  // first: `other` may be this
    Release(_index);
    _index = other._index;
    return *this;
}

void SharedText::Assign(std::string_view text) {
    const std::uint32_t next = Acquire(text);  // first: `text` may be this holder's own
    Release(_index);
    _index = next;
}

}  // namespace platform
