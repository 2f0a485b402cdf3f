// Slab memory for objects: blocks are aligned, never overlap while in use, and come back for
// reuse once freed; sizes beyond the slabs' largest block still work; usage counts live blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "core/slab_allocator.h"

namespace {

namespace slab = platform::slab;

TEST(SlabAllocatorTest, BlocksAreAlignedAndKeepTheirBytesWhileOthersAreUsed) {
    struct Block {
        unsigned char* memory;
        std::size_t size;
    };
    std::vector<Block> blocks;
    const std::size_t sizes[] = {1, 8, 16, 17, 100, 256, 1000, 4096, 5000, 100000};
    for (int round = 0; round < 40; ++round) {
        for (const std::size_t size : sizes) {
            auto* memory = static_cast<unsigned char*>(slab::Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 16, 0u) << size;
            std::memset(memory, static_cast<int>(blocks.size() % 251), size);
            blocks.push_back({memory, size});
        }
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        for (std::size_t at = 0; at < block.size; at += 7) {
            ASSERT_EQ(block.memory[at], i % 251) << "block " << i << " byte " << at;
        }
    }
    for (const Block& block : blocks) {
        slab::Free(block.memory, block.size);
    }
}

TEST(SlabAllocatorTest, FreedBlocksAreUsedAgainForTheSameSize) {
    std::set<void*> freed;
    for (int i = 0; i < 10; ++i) {
        void* memory = slab::Allocate(200);
        freed.insert(memory);
        slab::Free(memory, 200);
    }
#if !defined(__SANITIZE_ADDRESS__)  // sanitizer builds use the plain heap
    EXPECT_EQ(freed.size(), 1u);
#endif
    slab::Free(nullptr, 200);  // freeing nothing is allowed
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(SlabAllocatorTest, UsageCountsLiveBlocksAtTheirBlockSizes) {
    const slab::Usage before = slab::CurrentUsage();
    void* small = slab::Allocate(17);    // a 32-byte block
    void* large = slab::Allocate(5000);  // from the plain heap: not the slabs'
    EXPECT_EQ(slab::CurrentUsage().inUse, before.inUse + 32);
    EXPECT_GE(slab::CurrentUsage().reserved, before.reserved);
    EXPECT_GT(slab::CurrentUsage().reserved, 0u);
    slab::Free(small, 17);
    slab::Free(large, 5000);
    EXPECT_EQ(slab::CurrentUsage().inUse, before.inUse);
}
#endif

}  // namespace
