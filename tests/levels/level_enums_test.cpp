// The level enumerations: their stored values, their names in both directions, and the
// correspondence of fish colours and colour targets by name, not by number.
#include <gtest/gtest.h>

#include <vector>

#include "levels/level_enums.h"

namespace {

using platform::FromName;
using platform::ToName;

// Each value's stored number and name, and that the name leads back to the value.
template <class E>
void ExpectTable(const std::vector<std::pair<E, std::pair<int, const char*>>>& rows) {
    // Each row is checked in three ways: value to number, value to name, and name back to value. A
    // renumbered or renamed entry therefore fails even if the two name functions still agree with
    // each other.
    for (const auto& [value, numberAndName] : rows) {
        const auto& [number, name] = numberAndName;
        EXPECT_EQ(static_cast<int>(value), number) << name;
        EXPECT_EQ(ToName(value), name);
        EXPECT_EQ(FromName<E>(name), value) << name;
    }
    // No enumeration tested here has this name. An unknown name gives an empty result, not a
    // default value.
    EXPECT_EQ(FromName<E>("Purple"), std::nullopt);
    EXPECT_EQ(FromName<E>(""), std::nullopt);
}

TEST(LevelEnumsTest, FishColorValuesAndNames) {
    using enum FishColor;
    ExpectTable<FishColor>({{Blue, {0, "Blue"}}, {Pink, {1, "Pink"}}, {Yellow, {2, "Yellow"}}});
}

TEST(LevelEnumsTest, FishColorTargetValuesAndNames) {
    using enum FishColorTarget;
    // The order differs from FishColor: yellow and blue trade places and only Pink has the same
    // number in both.
    ExpectTable<FishColorTarget>({{Yellow, {0, "Yellow"}},
                                  {Pink, {1, "Pink"}},
                                  {Blue, {2, "Blue"}},
                                  {Different, {3, "Different"}},
                                  {Any, {4, "Any"}}});
}

TEST(LevelEnumsTest, FishSizeValuesAndNames) {
    using enum FishSize;
    ExpectTable<FishSize>({{Small, {0, "Small"}}, {Medium, {1, "Medium"}}, {Big, {2, "Big"}}});
}

TEST(LevelEnumsTest, CharactersValuesAndNames) {
    using enum Characters;
    // None comes last here, while in Rewards it is 0. A zero-initialised Characters is therefore
    // Fisherman, and a zero-initialised Rewards is None.
    ExpectTable<Characters>({{Fisherman, {0, "Fisherman"}},
                             {Builder, {1, "Builder"}},
                             {Cook, {2, "Cook"}},
                             {PenguinFamily, {3, "PenguinFamily"}},
                             {None, {4, "None"}}});
}

TEST(LevelEnumsTest, RewardsValuesAndNames) {
    using enum Rewards;
    ExpectTable<Rewards>({{None, {0, "None"}},
                          {UnlockIsland, {1, "UnlockIsland"}},
                          {FishingPole, {2, "FishingPole"}},
                          {FishingBait, {3, "FishingBait"}}});
}

TEST(LevelEnumsTest, RarityValuesAndNames) {
    using enum Rarity;
    ExpectTable<Rarity>({{Common, {0, "Common"}}, {Rare, {1, "Rare"}}, {Epic, {2, "Epic"}}});
}

TEST(LevelEnumsTest, NamesAreMatchedExactly) {
    // Neither case nor surrounding spaces are forgiven, so stored names must match to the letter.
    EXPECT_EQ(FromName<FishColor>("blue"), std::nullopt);
    EXPECT_EQ(FromName<FishColor>("Blue "), std::nullopt);
    // A value without a name is written as its number, so it can still be shown in a message.
    EXPECT_EQ(ToName(static_cast<Rewards>(-1)), "-1");
}

TEST(LevelEnumsTest, FishColoursMatchTargetsByNameNotNumber) {
    for (const FishColor colour : {FishColor::Blue, FishColor::Pink, FishColor::Yellow}) {
        // This is the way to get from a fish to a target: take the colour's name and look it up
        // among the targets. It needs every fish colour to have a target of the same name.
        const auto target = FromName<FishColorTarget>(ToName(colour));
        ASSERT_TRUE(target.has_value()) << ToName(colour);
        EXPECT_EQ(ToName(*target), ToName(colour));
    }
    // The target numbered 0 asks for yellow fish, while the fish colour numbered 0 is blue.
    EXPECT_EQ(FromName<FishColorTarget>(ToName(FishColor::Yellow)), FishColorTarget::Yellow);
    // A cast goes by number: yellow as a target is 0, and 0 as a fish is blue. Comparing the two
    // enumerations through casts would accept the wrong fish.
    EXPECT_EQ(static_cast<FishColor>(FishColorTarget::Yellow), FishColor::Blue);
}

}  // namespace
