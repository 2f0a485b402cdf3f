// The physics world's block list: growth a block at a time, elements that stay in place, and
// removal that lets go of what the last element held.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics/block_list.h"

namespace {

using platform::BlockList;

TEST(BlockListTest, ElementsKeepTheirPlaceAsTheListGrowsAndShrinks) {
    BlockList<int, 4> list;
    EXPECT_TRUE(list.empty());
    std::vector<int*> addresses;
    for (int i = 0; i < 19; ++i) {
        list.push_back(i);
        addresses.push_back(&list.back());
    }
    ASSERT_EQ(list.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(list[i], i);
        EXPECT_EQ(&list[i], addresses[i]) << "element " << i << " moved";
    }
    // Down past several blocks and up again: what stays is untouched, new values are fresh.
    for (int i = 0; i < 14; ++i) {
        list.pop_back();
    }
    ASSERT_EQ(list.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i], i);
        EXPECT_EQ(&list[i], addresses[i]);
    }
    for (int i = 5; i < 12; ++i) {
        list.push_back(100 + i);
    }
    const BlockList<int, 4>& view = list;
    EXPECT_EQ(view[4], 4);
    EXPECT_EQ(view[5], 105);
    EXPECT_EQ(view[11], 111);
}

TEST(BlockListTest, RemovingTheLastElementLetsGoOfWhatItHeld) {
    BlockList<std::shared_ptr<int>, 2> list;
    const auto held = std::make_shared<int>(7);
    for (int i = 0; i < 5; ++i) {
        list.push_back(held);
    }
    EXPECT_EQ(held.use_count(), 6);
    // A swap-remove of the first element, as the world removes a collider.
    std::swap(list[0], list.back());
    list.pop_back();
    EXPECT_EQ(held.use_count(), 5);
    while (!list.empty()) {
        list.pop_back();
    }
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
