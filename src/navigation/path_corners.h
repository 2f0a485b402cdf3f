// The corners of a path: a straight path's two (or fewer) are kept inline, a longer path's in
// one slab block (slab_allocator.h) of their count, which has no heap header. Agents hold a path
// each, and most walk straight lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include <glm/vec3.hpp>

namespace platform {

class PathCorners {
  public:
    // Corners kept without a block of their own.
    static constexpr std::size_t kInlineCount = 2;

    PathCorners() = default;
    PathCorners(std::initializer_list<glm::vec3> corners) {
        assign(corners.begin(), corners.end());
    }
    PathCorners(const PathCorners& other) { assign(other.begin(), other.end()); }
    PathCorners(PathCorners&& other) noexcept;
    PathCorners& operator=(const PathCorners& other);
    PathCorners& operator=(PathCorners&& other) noexcept;
    PathCorners& operator=(std::initializer_list<glm::vec3> corners);
    ~PathCorners() { clear(); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    // The corners held without growing: the inline room, or the block's count.
    std::size_t capacity() const { return Spilled() ? _size : kInlineCount; }

    glm::vec3* data() { return Spilled() ? SpillBlock() : _storage.corners; }
    const glm::vec3* data() const { return Spilled() ? SpillBlock() : _storage.corners; }
    glm::vec3* begin() { return data(); }
    glm::vec3* end() { return data() + _size; }
    const glm::vec3* begin() const { return data(); }
    const glm::vec3* end() const { return data() + _size; }
    glm::vec3& operator[](std::size_t index) { return data()[index]; }
    const glm::vec3& operator[](std::size_t index) const { return data()[index]; }
    const glm::vec3& front() const { return data()[0]; }
    const glm::vec3& back() const { return data()[_size - 1]; }

    // Drops every corner and gives the block back.
    void clear();
    // Takes a copy of [first, last), which must not lie in this list.
    void assign(const glm::vec3* first, const glm::vec3* last);

  private:
    bool Spilled() const { return _size > kInlineCount; }
    glm::vec3* SpillBlock() const;
    void SetSpillBlock(glm::vec3* block);

    // The inline corners, or the block's address in their place. Its bytes are copied in
    // and out, so that the list needs only the corners' alignment and packs into its owner.
    union Storage {
        Storage() {}
        glm::vec3 corners[kInlineCount];
        unsigned char blockAddress[sizeof(glm::vec3*)];
    } _storage;
    std::uint32_t _size = 0;
};

}  // namespace platform
