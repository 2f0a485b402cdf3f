/*
 * Fills a GameConfig from JSON text in two steps: a field table covers the tabled values, then the
 * play mode is read on its own because the record holds it as an asset. LoadGameConfig runs the
 * authored file through the same reader with missing fields as errors.
 */
#include "scene/game_config_loader.h"

#include <optional>

#include "content/content_files.h"
#include "parameter_editor/game_config_fields.h"
#include "scene/field_table_reader.h"
#include "scene/json_fields.h"

using Torvik::Internal::DataBank::PlayModeData;
using Torvik::Internal::ParametersEditor::FieldsOf;

GameConfig ReadGameConfig(std::string_view text, std::string_view source, MissingFields missing) {
    GameConfig config;
    ReadJsonContent(
        text, source,
        [&config](JsonFields& fields) {
            ReadTableFields(fields, FieldsOf<GameConfig>(), config);

            // Stays empty for null or an absent field, and then the record keeps the play mode it
            // already has.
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
