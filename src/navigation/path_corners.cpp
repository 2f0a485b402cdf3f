/*
 * Keeps up to kInlineCount corners inside the object and more in a slab block of exactly their
 * size. The block is freed by a size worked out from _size, so the two change together: clear
 * frees before resetting it, and assign allocates before setting it.
 */
#include "navigation/path_corners.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/slab_allocator.h"

namespace platform {

PathCorners::PathCorners(PathCorners&& other) noexcept {
    *this = std::move(other);
}

PathCorners& PathCorners::operator=(const PathCorners& other) {
    if (this != &other) {
        assign(other.begin(), other.end());
    }
    return *this;
}

PathCorners& PathCorners::operator=(PathCorners&& other) noexcept {
    if (this != &other) {
        clear();
        // Carries over inline corners or a block's address alike; zeroing the other's size leaves
        // the block with one owner.
        _storage = other._storage;
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

PathCorners& PathCorners::operator=(std::initializer_list<glm::vec3> corners) {
    assign(corners.begin(), corners.end());
    return *this;
}

void PathCorners::clear() {
    if (Spilled()) {
        slab::Free(SpillBlock(), _size * sizeof(glm::vec3));
    }
    _size = 0;
}

void PathCorners::assign(const glm::vec3* first, const glm::vec3* last) {
    const auto count = static_cast<std::size_t>(last - first);
    // A spilled block for the same count is overwritten in place; a different count needs a new
    // one.
    if (count != _size || !Spilled()) {
        clear();
        if (count > kInlineCount) {
            // The corners are implicit-lifetime values: the copy below starts them.
            SetSpillBlock(static_cast<glm::vec3*>(slab::Allocate(count * sizeof(glm::vec3))));
        }
        _size = static_cast<std::uint32_t>(count);
    }
    std::copy(first, last, data());
}

glm::vec3* PathCorners::SpillBlock() const {
    glm::vec3* block = nullptr;
    std::memcpy(&block, _storage.blockAddress, sizeof(block));
    return block;
}

void PathCorners::SetSpillBlock(glm::vec3* block) {
    std::memcpy(_storage.blockAddress, &block, sizeof(block));
}

}  // namespace platform
