// The tuning record's field table, its one description: every field but currentPlayMode, in
// declaration order, with its units, its limit and its parameter editor marker. The content
// loader reads game_config.json through it, the parameter editor builds its rows from it, and
// the simulator's config command sets fields through it, so all three take and refuse the same
// values. Found by FieldsOf<GameConfig>() through argument-dependent lookup.
#pragma once

#include <type_traits>

#include "game_manager/game_config.h"
#include "parameter_editor/field_descriptor.h"

const Torvik::Internal::ParametersEditor::FieldTable<GameConfig>& ConfiguratorFields(
    std::type_identity<GameConfig>);
