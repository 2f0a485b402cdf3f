// Text that many objects carry alike, such as the names of clones and the tags, kept once per
// distinct text with a count of its holders and dropped with the last holder. A holder is one
// pointer wide.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class SharedText {
  public:
    explicit SharedText(std::string_view text) : _entry(&Acquire(text)) {}
    SharedText(const SharedText& other) : _entry(other._entry) { ++_entry->second; }
    SharedText& operator=(const SharedText& other);
    ~SharedText() { Release(*_entry); }

    const std::string& str() const { return _entry->first; }
    // Holds `text` from now on.
    void Assign(std::string_view text);

  private:
    using Entry = std::pair<const std::string, std::size_t>;  // the text and its holders
    static Entry& Acquire(std::string_view text);
    static void Release(Entry& entry);

    Entry* _entry;
};

}  // namespace platform
