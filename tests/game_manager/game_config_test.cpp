// The tuning record's defaults, the camera-angle names and the play-mode data-bank value.
#include <gtest/gtest.h>

#include <vector>

#include "game_manager/game_config.h"

namespace {

using Torvik::Internal::DataBank::PlayModeData;

TEST(GameConfigTest, FreshRecordHasTheDefaultTuning) {
    const GameConfig config;
    EXPECT_EQ(config.cameraAngle, CameraAngle::Follow);
    EXPECT_FALSE(config.showJoystick);
    EXPECT_EQ(config.fishCountInDivision, glm::vec3(1, 5, 0));
    EXPECT_FLOAT_EQ(config.levelSize, 50.0f);
    EXPECT_EQ(config.subDivisions, 5);
    EXPECT_FLOAT_EQ(config.drawingMinimalWorldDistance, 0.02f);
    EXPECT_FLOAT_EQ(config.fishSpeed, 3.5f);
    EXPECT_FLOAT_EQ(config.fishWanderDistance, 5.0f);
    EXPECT_FLOAT_EQ(config.fishIdleTime, 4.0f);
    EXPECT_FLOAT_EQ(config.fishFleeDistance, 5.0f);
    EXPECT_FLOAT_EQ(config.fishFleeSpeedMultiplier, 5.0f);
    EXPECT_EQ(config.fishEatHookTimeRange, glm::vec3(1, 4, 0));
    EXPECT_FLOAT_EQ(config.catchDefaultDepletionSpeed, 0.25f);
    EXPECT_FLOAT_EQ(config.catchDepletionSpeedReferenceFishScale, 2.0f);
    EXPECT_FLOAT_EQ(config.fillAmountOnTap, 0.2f);
    EXPECT_EQ(config.CurrentPlayMode(), nullptr);
}

TEST(GameConfigTest, DefaultFieldIsFiveByFiveCellsOfTenUnits) {
    const GameConfig config;
    EXPECT_FLOAT_EQ(config.levelSize / static_cast<float>(config.subDivisions), 10.0f);
}

TEST(GameConfigTest, CameraAngleNamesRoundTrip) {
    EXPECT_EQ(static_cast<int>(CameraAngle::Follow), 0);
    EXPECT_EQ(static_cast<int>(CameraAngle::ThirdPerson), 1);
    for (const CameraAngle angle : {CameraAngle::Follow, CameraAngle::ThirdPerson}) {
        EXPECT_EQ(platform::FromName<CameraAngle>(platform::ToName(angle)), angle);
    }
    EXPECT_EQ(platform::ToName(CameraAngle::ThirdPerson), "ThirdPerson");
    EXPECT_EQ(platform::FromName<CameraAngle>("thirdperson"), std::nullopt);
    EXPECT_EQ(platform::FromName<CameraAngle>("Side"), std::nullopt);
    EXPECT_EQ(platform::FromName<CameraAngle>(""), std::nullopt);
    // A value outside the table (as a stored integer could be) is shown by its number.
    EXPECT_EQ(platform::ToName(static_cast<CameraAngle>(7)), "7");
    EXPECT_EQ(platform::NameList<CameraAngle>(), "Follow, ThirdPerson");
}

TEST(PlayModeDataTest, PlayModeKeepsTheAnimationValues) {
    EXPECT_EQ(static_cast<int>(PlayMode::StopSameLayer), 0);
    EXPECT_EQ(static_cast<int>(PlayMode::StopAll), 4);
    EXPECT_EQ(platform::FromName<PlayMode>("StopAll"), PlayMode::StopAll);
    EXPECT_EQ(platform::ToName(PlayMode::StopSameLayer), "StopSameLayer");
}

TEST(PlayModeDataTest, ChangingTheValueTellsListenersOnlyWhenItDiffers) {
    PlayModeData data(PlayMode::StopSameLayer);
    std::vector<PlayMode> seen;
    const platform::Connection connection =
        data.OnValueChange.Connect([&seen](const PlayMode& mode) { seen.push_back(mode); });
    data.SetValue(PlayMode::StopSameLayer);
    data.SetValue(PlayMode::StopAll);
    data.SetValue(PlayMode::StopAll);
    EXPECT_EQ(data.Value(), PlayMode::StopAll);
    EXPECT_EQ(seen, std::vector<PlayMode>{PlayMode::StopAll});
}

}  // namespace
