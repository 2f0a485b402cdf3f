// A dump line, read back, compares equal to the state it was written from and to no other state,
// whatever real numbers the state holds: a NaN keeps its sign, and neither it nor an infinity
// reads as a missing value.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "player/player_controller.h"
#include "sim/dump_difference.h"
#include "sim/scene_lookup.h"
#include "sim_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(SimTest, ADumpLineComparesEqualOnlyToTheStateItWasWrittenFrom) {
    Make();
    ASSERT_EQ(Run("start\n"), kExitDone) << errors.str();
    auto* player = FindAnyComponent<PlayerController>(sim().GetEngine().GetScene());
    ASSERT_NE(player, nullptr);
    const auto place = [&](float x) {
        player->transform().SetPosition({x, 0.0f, 2.0f});
        ASSERT_EQ(Bits(player->transform().Position().x), Bits(x)) << "the player is not a root";
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float values[] = {1.5f, kNaN, -kNaN, kInfinity, -kInfinity};
    for (const float written : values) {
        place(written);
        const Json line = Json::parse(SpacelessJson(Dump()));
        EXPECT_FALSE(line["player"]["position"][0].is_null()) << written << " reads as nothing";
        for (const float now : values) {
            place(now);
            const auto difference = FirstDifference(line, Dump());
            if (Bits(written) == Bits(now)) {
                EXPECT_FALSE(difference.has_value()) << written << ": " << *difference;
            } else {
                EXPECT_TRUE(difference.has_value())
                    << written << " and " << now << " compare equal";
            }
        }
    }
}

// The comparison itself holds a NaN equal to nothing, not even to another NaN: a state that
// holds one never passes for the recorded state.
TEST(DumpComparisonTest, ANaNIsEqualToNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Json& other : {Json(1.5), Json(nan), Json(nullptr), Json("NaN")}) {
        EXPECT_TRUE(FirstDifference({{"x", other}}, {{"x", nan}}).has_value()) << other;
        EXPECT_TRUE(FirstDifference({{"x", nan}}, {{"x", other}}).has_value()) << other;
    }
}

}  // namespace
