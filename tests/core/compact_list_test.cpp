// Compact pointer lists: order kept through growth and removal, the last occurrence removed, no
// memory held once empty, and a single entry held without a block.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/compact_list.h"
#include "core/slab_allocator.h"

namespace {

using platform::CompactList;

std::vector<int*> ListedEntries(const CompactList<int>& list) {
    return {list.begin(), list.end()};
}

TEST(CompactListTest, KeepsTheOrderOfAVectorThroughGrowthAndRemoval) {
    std::vector<int> values(300);
    CompactList<int> list;
    std::vector<int*> expected;
    // Grows through many blocks, then removes from the front, the middle and the back.
    for (int& value : values) {
        list.push_back(&value);
        expected.push_back(&value);
        ASSERT_EQ(ListedEntries(list), expected);
    }
    std::uint32_t draw = 7;
    while (!expected.empty()) {
        draw = draw * 1103515245u + 12345u;
        const std::size_t index = (draw >> 8) % expected.size();
        list.erase(index);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
        ASSERT_EQ(ListedEntries(list), expected);
        ASSERT_EQ(list.size(), expected.size());
    }
    EXPECT_TRUE(list.empty());
    list.push_back(&values[5]);
    EXPECT_EQ(ListedEntries(list), std::vector<int*>{&values[5]});
}

TEST(CompactListTest, EraseLastRemovesOnlyTheLastOccurrence) {
    int a = 0, b = 0, absent = 0;
    CompactList<int> list;
    for (int* entry : {&a, &b, &a, &b}) {
        list.push_back(entry);
    }
    list.EraseLast(&a);
    EXPECT_EQ(ListedEntries(list), (std::vector<int*>{&a, &b, &b}));
    list.EraseLast(&absent);
    EXPECT_EQ(ListedEntries(list), (std::vector<int*>{&a, &b, &b}));
    list.EraseLast(&b);
    list.EraseLast(&b);
    list.EraseLast(&a);
    EXPECT_TRUE(list.empty());
    list.EraseLast(&a);  // nothing to remove in an empty list
    EXPECT_EQ(list.size(), 0u);
}

TEST(CompactListTest, GivesItsMemoryBackWhenEmptied) {
    int values[20] = {};
    const std::size_t before = platform::slab::CurrentUsage().inUse;
    {
        CompactList<int> dropped;
        for (int& value : values) {
            dropped.push_back(&value);
        }
        CompactList<int> erased;
        erased.push_back(&values[0]);
        erased.push_back(&values[1]);
        erased.erase(1);
        erased.erase(0);
        EXPECT_TRUE(erased.empty());
        CompactList<int> cleared;
        cleared.push_back(&values[0]);
        cleared.clear();
        EXPECT_TRUE(cleared.span().empty());
    }
    EXPECT_EQ(platform::slab::CurrentUsage().inUse, before);
}

TEST(CompactListTest, HoldsASingleEntryWithoutABlock) {
    int a = 0, b = 0;
    const std::size_t before = platform::slab::CurrentUsage().inUse;
    // Shrinking to one entry by removing either end gives the block back and keeps the other.
    for (const auto& [erasedIndex, kept] : {std::pair{0u, &b}, std::pair{1u, &a}}) {
        CompactList<int> list;
        list.push_back(&a);
        EXPECT_EQ(platform::slab::CurrentUsage().inUse, before);
        EXPECT_EQ(ListedEntries(list), std::vector<int*>{&a});
        EXPECT_EQ(list[0], &a);
        list.push_back(&b);
        EXPECT_EQ(ListedEntries(list), (std::vector<int*>{&a, &b}));
        list.erase(erasedIndex);
        EXPECT_EQ(platform::slab::CurrentUsage().inUse, before);
        EXPECT_EQ(ListedEntries(list), std::vector<int*>{kept});
        list.push_back(&a);  // grows from the single entry again
        EXPECT_EQ(ListedEntries(list), (std::vector<int*>{kept, &a}));
        list.EraseLast(&a);
        list.EraseLast(kept);
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(list.span().empty());
    }
    EXPECT_EQ(platform::slab::CurrentUsage().inUse, before);
}

#if !defined(__SANITIZE_ADDRESS__)  // sanitizer builds use the plain heap
TEST(CompactListTest, AShortListsBlockIsJustItsEntriesRoom) {
    int values[12] = {};
    const std::size_t before = platform::slab::CurrentUsage().inUse;
    auto heldBytes = [&] { return platform::slab::CurrentUsage().inUse - before; };
    // Two to eight entries take their own size rounded up to the 16-byte granule, whether the
    // list grew to that count or shrank to it from a longer list.
    for (std::size_t count = 2; count <= 8; ++count) {
        const std::size_t room = (count * sizeof(int*) + 15) / 16 * 16;
        CompactList<int> grown;
        for (std::size_t i = 0; i < count; ++i) {
            grown.push_back(&values[i]);
        }
        EXPECT_EQ(heldBytes(), room) << count << " entries grown";
        grown.clear();
        CompactList<int> shrunk;
        for (int& value : values) {
            shrunk.push_back(&value);
        }
        while (shrunk.size() > count) {
            shrunk.erase(0);
        }
        EXPECT_EQ(heldBytes(), room) << count << " entries left";
        std::vector<int*> kept;
        for (std::size_t i = 12 - count; i < 12; ++i) {
            kept.push_back(&values[i]);
        }
        EXPECT_EQ(ListedEntries(shrunk), kept);
    }
    EXPECT_EQ(heldBytes(), 0u);
}
#endif

}  // namespace
