// The tuning record's field table for the parameter editor: every field but currentPlayMode,
// in declaration order, with its marker. Found by ExtractConfigurations through argument-dependent
// lookup, so a configurator can be handed the record as it is.
#pragma once

#include <type_traits>

#include "game_manager/game_config.h"
#include "parameter_editor/field_descriptor.h"

const Torvik::Internal::ParametersEditor::FieldTable<GameConfig>& ConfiguratorFields(
    std::type_identity<GameConfig>);
