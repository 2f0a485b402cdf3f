/*
 * Builds the table of GameConfig's tunable fields and the one rule that ties two of them together.
 * A limit judges a field by itself, while FishCountBroken weighs the grid's cells against the
 * highest fish count per cell. EditRefusal applies the value to a copy of the record, tests the
 * edited field's own limit, then goes through the limits and rules of the whole table. An edit of
 * either the grid or the fish count therefore reaches the rule, though it hangs on subDivisions
 * alone.
 */
#include "parameter_editor/game_config_fields.h"

#include <optional>
#include <string>

#include "content/number_limit.h"
#include "fish/level.h"

using namespace Torvik::Internal::ParametersEditor;
using platform::NumberLimit;
using platform::RangeLimit;

namespace {

// Widest lake: its navigation mesh takes about a second to build at this size (8 s at 1,000).
// [Units: world units]
constexpr double kMaxLevelSize = 500.0;

// What the fish count per cell may be at most on the record's lake, when its highest count is
// more: the spawner places at most Level::kMaxFish fish.
std::optional<std::string> FishCountBroken(const GameConfig& config) {
    // The cast comes first so that the product is taken in double: 50,000 cells per side would
    // give 2,500,000,000, past a 32-bit integer. EditRefusal can run this on a record whose
    // subDivisions already broke its limit.
    const double cells = static_cast<double>(config.subDivisions) * config.subDivisions;
    // Exactly kMaxFish is still accepted. With zero cells and a finite count the product is 0, so
    // the division below is not reached.
    if (cells * config.fishCountInDivision.y <= Level::kMaxFish) {
        return std::nullopt;
    }
    // The cast rounds down so that the count offered would itself pass: if the lake held 1,000
    // fish on 16 cells, 62.5 becomes 62 (992 fish), where 63 would give 1,008 and be refused.
    return "a highest count per cell of at most " +
           std::to_string(static_cast<int>(Level::kMaxFish / cells)) + " (at most " +
           std::to_string(static_cast<int>(Level::kMaxFish)) + " fish on the lake's " +
           std::to_string(static_cast<int>(cells)) + " cells)";
}

}  // namespace

// Stands outside the unnamed namespace, in GameConfig's own, so that argument-dependent lookup
// reaches it; the empty argument just selects the overload.
const FieldTable<GameConfig>& ConfiguratorFields(std::type_identity<GameConfig>) {
    using Float = FloatFromConfiguratorAttribute;
    using Int = IntFromConfiguratorAttribute;
    using Vector = Vector3FromConfiguratorAttribute;
    // Built on the first call and kept until the program ends, as widgets need. Entry order
    // decides which broken limit or rule EditRefusal reports first. The fish count rule sits on
    // the later of its two fields, so a record filled in table order has both values by then. The
    // name given to WithRule must match an entry's, or the message loses its "found" part.
    static const FieldTable<GameConfig> table{
        // ---- Camera and controls ----
        Field("cameraAngle", &GameConfig::cameraAngle,
              Int{{"Main camera angle (0 - follow, 1 - third person)"}}),
        Field("showJoystick", &GameConfig::showJoystick,
              BoolFromConfiguratorAttribute{{"Show joystick"}}),
        // ---- Ice field ----
        Field("fishCountInDivision", &GameConfig::fishCountInDivision, Vector{})
            .WithUnits("fish per cell")
            .WithRange(RangeLimit{0.0f}),
        Field("levelSize", &GameConfig::levelSize, Float{})
            .WithUnits("world units")
            .WithLimit(NumberLimit::AboveUpTo(0, kMaxLevelSize)),
        Field("subDivisions", &GameConfig::subDivisions, Int{})
            .WithUnits("cells per side")
            .WithLimit(NumberLimit::Between(1, Level::kMaxSubDivisions))
            .WithRule("fishCountInDivision", FishCountBroken),
        // ---- Ice cutting ----
        Field("drawingMinimalWorldDistance", &GameConfig::drawingMinimalWorldDistance, Float{})
            .WithUnits("world units")
            .WithLimit(NumberLimit::AtLeast(0)),
        // ---- Fish movement ----
        Field("fishSpeed", &GameConfig::fishSpeed, Float{})
            .WithUnits("world units/s")
            .WithLimit(NumberLimit::AtLeast(0)),
        Field("fishWanderDistance", &GameConfig::fishWanderDistance, Float{})
            .WithUnits("world units")
            .WithLimit(NumberLimit::AtLeast(0)),
        Field("fishIdleTime", &GameConfig::fishIdleTime, Float{})
            .WithUnits("seconds")
            .WithLimit(NumberLimit::AtLeast(0)),
        Field("fishFleeDistance", &GameConfig::fishFleeDistance, Float{})
            .WithUnits("world units")
            .WithLimit(NumberLimit::AtLeast(0)),
        Field("fishFleeSpeedMultiplier", &GameConfig::fishFleeSpeedMultiplier, Float{})
            .WithUnits("factor")
            .WithLimit(NumberLimit::AtLeast(0)),
        Field("fishEatHookTimeRange", &GameConfig::fishEatHookTimeRange, Vector{})
            .WithUnits("seconds")
            .WithRange(RangeLimit{0.0f}),
        // ---- Catch gauge ----
        Field("catchDefaultDepletionSpeed", &GameConfig::catchDefaultDepletionSpeed, Float{})
            .WithUnits("gauge fraction/s")
            .WithLimit(NumberLimit::AtLeast(0)),
        Field("catchDepletionSpeedReferenceFishScale",
              &GameConfig::catchDepletionSpeedReferenceFishScale, Float{})
            .WithUnits("scale factor")
            .WithLimit(NumberLimit::Above(0)),
        Field("fillAmountOnTap", &GameConfig::fillAmountOnTap, Float{})
            .WithUnits("gauge fraction")
            .WithLimit(NumberLimit::Between(0, 1)),
    };
    return table;
}
