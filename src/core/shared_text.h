// Text that many objects carry alike, such as the names of clones and the tags, kept once per
// distinct text with a count of its holders and dropped with the last holder. A holder is a
// 32-bit index into one table whose texts never move.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class SharedText {
  public:
    explicit SharedText(std::string_view text) : _index(Acquire(text)) {}
    SharedText(const SharedText& other) : _index(other._index) { Share(_index); }
    SharedText& operator=(const SharedText& other);
    ~SharedText() { Release(_index); }

    const std::string& str() const;
    // Holds `text` from now on.
    void Assign(std::string_view text);

  private:
    static std::uint32_t Acquire(std::string_view text);
    static void Share(std::uint32_t index);
    static void Release(std::uint32_t index);

    std::uint32_t _index;
};

}  // namespace platform
