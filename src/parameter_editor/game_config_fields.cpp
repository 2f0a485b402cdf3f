#include "parameter_editor/game_config_fields.h"

using namespace Torvik::Internal::ParametersEditor;

const FieldTable<GameConfig>& ConfiguratorFields(std::type_identity<GameConfig>) {
    using Float = FloatFromConfiguratorAttribute;
    using Int = IntFromConfiguratorAttribute;
    using Vector = Vector3FromConfiguratorAttribute;
    static const FieldTable<GameConfig> table{
        Field("cameraAngle", &GameConfig::cameraAngle,
              Int{{"Main camera angle (0 - follow, 1 - third person)"}}),
        Field("showJoystick", &GameConfig::showJoystick,
              BoolFromConfiguratorAttribute{{"Show joystick"}}),
        Field("fishCountInDivision", &GameConfig::fishCountInDivision, Vector{}),
        Field("levelSize", &GameConfig::levelSize, Float{}),
        Field("subDivisions", &GameConfig::subDivisions, Int{}),
        Field("drawingMinimalWorldDistance", &GameConfig::drawingMinimalWorldDistance, Float{}),
        Field("fishSpeed", &GameConfig::fishSpeed, Float{}),
        Field("fishWanderDistance", &GameConfig::fishWanderDistance, Float{}),
        Field("fishIdleTime", &GameConfig::fishIdleTime, Float{}),
        Field("fishFleeDistance", &GameConfig::fishFleeDistance, Float{}),
        Field("fishFleeSpeedMultiplier", &GameConfig::fishFleeSpeedMultiplier, Float{}),
        Field("fishEatHookTimeRange", &GameConfig::fishEatHookTimeRange, Vector{}),
        Field("catchDefaultDepletionSpeed", &GameConfig::catchDefaultDepletionSpeed, Float{}),
        Field("catchDepletionSpeedReferenceFishScale",
              &GameConfig::catchDepletionSpeedReferenceFishScale, Float{}),
        Field("fillAmountOnTap", &GameConfig::fillAmountOnTap, Float{}),
    };
    return table;
}
