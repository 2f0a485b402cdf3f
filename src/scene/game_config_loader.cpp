#include "scene/game_config_loader.h"

#include <optional>

#include "content/content_files.h"
#include "fish/level.h"
#include "scene/json_fields.h"

using Torvik::Internal::DataBank::PlayModeData;

namespace {

// Widest lake: its navigation mesh takes about a second to build at this size (8 s at 1,000).
// [Units: world units]
constexpr double kMaxLevelSize = 500.0;

}  // namespace

GameConfig ReadGameConfig(std::string_view text, std::string_view source, MissingFields missing) {
    GameConfig config;
    ReadJsonContent(
        text, source,
        [&config](JsonFields& fields) {
            fields.Read("cameraAngle", config.cameraAngle);
            fields.Read("showJoystick", config.showJoystick);
            fields.ReadRange("fishCountInDivision", config.fishCountInDivision, 0.0f);
            fields.Read("levelSize", config.levelSize, NumberLimit::AboveUpTo(0, kMaxLevelSize));
            fields.Read("subDivisions", config.subDivisions,
                        NumberLimit::Between(1, Level::kMaxSubDivisions));
            const double cells = static_cast<double>(config.subDivisions) * config.subDivisions;
            fields.Expect(
                cells * config.fishCountInDivision.y <= Level::kMaxFish, "fishCountInDivision",
                "a highest count per cell of at most " +
                    std::to_string(static_cast<int>(Level::kMaxFish / cells)) + " (at most " +
                    std::to_string(static_cast<int>(Level::kMaxFish)) + " fish on the lake's " +
                    std::to_string(static_cast<int>(cells)) + " cells)");
            fields.Read("drawingMinimalWorldDistance", config.drawingMinimalWorldDistance,
                        NumberLimit::AtLeast(0));
            fields.Read("fishSpeed", config.fishSpeed, NumberLimit::AtLeast(0));
            fields.Read("fishWanderDistance", config.fishWanderDistance, NumberLimit::AtLeast(0));
            fields.Read("fishIdleTime", config.fishIdleTime, NumberLimit::AtLeast(0));
            fields.Read("fishFleeDistance", config.fishFleeDistance, NumberLimit::AtLeast(0));
            fields.Read("fishFleeSpeedMultiplier", config.fishFleeSpeedMultiplier,
                        NumberLimit::AtLeast(0));
            fields.ReadRange("fishEatHookTimeRange", config.fishEatHookTimeRange, 0.0f);
            fields.Read("catchDefaultDepletionSpeed", config.catchDefaultDepletionSpeed,
                        NumberLimit::AtLeast(0));
            fields.Read("catchDepletionSpeedReferenceFishScale",
                        config.catchDepletionSpeedReferenceFishScale, NumberLimit::Above(0));
            fields.Read("fillAmountOnTap", config.fillAmountOnTap, NumberLimit::Between(0, 1));

            std::optional<PlayMode> playMode;
            fields.Read("currentPlayMode", playMode);
            if (playMode) {
                config.currentPlayMode = platform::Asset<PlayModeData>::Make(*playMode);
            }
        },
        missing);
    return config;
}

platform::Asset<GameConfig> LoadGameConfig() {
    return platform::Asset<GameConfig>::Make(
        ReadGameConfig(platform::ReadContentFile(kGameConfigFile),
                       platform::ContentDisplayName(kGameConfigFile), MissingFields::AreErrors));
}
