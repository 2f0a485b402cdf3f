// Asset slots: what a renderer holds of its mesh or material reads as the asset it was given,
// slots of one asset share a copy of the handle, and letting go of one leaves the others.
#include <gtest/gtest.h>

#include <memory>

#include "render_model/asset_slot.h"
#include "render_model/material.h"

namespace {

using platform::Asset;
using platform::AssetSlot;
using platform::Material;

TEST(AssetSlotTest, ReadsAsTheAssetItWasGiven) {
    AssetSlot<Material> slot;
    EXPECT_FALSE(slot);
    EXPECT_TRUE(slot == nullptr);
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_THROW(*slot, platform::EmptyReferenceError);

    auto ice = Asset<Material>::Make();
    ice->name = "Ice";
    slot = ice;
    EXPECT_TRUE(slot);
    EXPECT_TRUE(slot == ice);
    EXPECT_EQ(slot.Get(), ice.Get());
    EXPECT_EQ(slot->name, "Ice");
    EXPECT_EQ(slot.Shared(), ice.Shared());
    const Asset<Material>& read = slot;
    EXPECT_EQ(read, ice);

    slot = nullptr;
    EXPECT_FALSE(slot);
    EXPECT_EQ(ice.Shared().use_count(), 1) << "an emptied slot holds nothing";
}

TEST(AssetSlotTest, SlotsOfOneAssetShareOneHandleAndLetGoApart) {
    auto ice = Asset<Material>::Make();
    auto snow = Asset<Material>::Make();
    auto first = std::make_unique<AssetSlot<Material>>();
    AssetSlot<Material> second;
    AssetSlot<Material> third;
    *first = ice;
    second = ice;
    third = snow;
    EXPECT_TRUE(*first == second);
    EXPECT_FALSE(second == third);
    EXPECT_EQ(ice.Shared().use_count(), 2) << "the caller's handle and the slots' one copy";

    first.reset();
    EXPECT_TRUE(second == ice);
    second = third;  // from another slot
    EXPECT_TRUE(second == snow);
    EXPECT_EQ(ice.Shared().use_count(), 1);
    EXPECT_EQ(snow.Shared().use_count(), 2);
}

}  // namespace
