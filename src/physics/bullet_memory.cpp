#include "physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <bit>
#include <new>

#include "core/slab_allocator.h"

namespace platform {

namespace {

// The alignment of every slab block (and of the plain heap's blocks the slabs hand on).
// [Units: bytes]
constexpr std::size_t kSlabAlignment = 16;
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kSlabAlignment);

// Just ahead of each block: what freeing it needs.
struct BlockHeader {
    std::size_t size;       // as asked for [Units: bytes]
    std::size_t alignment;  // also the room taken ahead of the block [Units: bytes]
};
static_assert(sizeof(BlockHeader) <= kSlabAlignment);

BlockHeader& HeaderOf(char* block) {
    return *std::launder(reinterpret_cast<BlockHeader*>(block - sizeof(BlockHeader)));
}

}  // namespace

void* AllocateBulletBlock(std::size_t size, int alignment) {
    const auto asked = static_cast<std::size_t>(std::max(alignment, 0));
    const std::size_t align =
        std::has_single_bit(asked) ? std::max(asked, kSlabAlignment) : kSlabAlignment;
    char* base = align == kSlabAlignment
                     ? static_cast<char*>(slab::Allocate(size + align))
                     : static_cast<char*>(::operator new(size + align, std::align_val_t(align)));
    char* block = base + align;
    new (block - sizeof(BlockHeader)) BlockHeader{size, align};
    return block;
}

void FreeBulletBlock(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    char* block = static_cast<char*>(memory);
    const BlockHeader header = HeaderOf(block);
    char* base = block - header.alignment;
    if (header.alignment == kSlabAlignment) {
        slab::Free(base, header.size + header.alignment);
    } else {
        ::operator delete(base, std::align_val_t(header.alignment));
    }
}

void RouteBulletMemoryToSlabs() {
    static const bool routed = [] {
        btAlignedAllocSetCustomAligned(&AllocateBulletBlock, &FreeBulletBlock);
        return true;
    }();
    static_cast<void>(routed);
}

}  // namespace platform
