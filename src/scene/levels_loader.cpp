/*
 * Turns the levels' JSON text into records by passing nested callbacks to ReadJsonContent.
 * Authored levels and the made-up pool share one objective reader, so both obey the same checks.
 * Any broken rule leaves as a ContentError, so a caller never gets half-filled content.
 */
#include "scene/levels_loader.h"

#include "content/content_files.h"
#include "scene/json_fields.h"

using platform::Asset;

namespace {

// Reads a list of objectives; at least one, since a level or a pool without any cannot be
// played.
void ReadObjectives(JsonFields& fields, std::vector<Asset<LevelObjective>>& objectives) {
    fields.ReadObjects("objectives", 1, [&objectives](JsonFields& entry) {
        LevelObjective objective;
        entry.Read("fishCount", objective.fishCount, NumberLimit::AtLeast(1));
        entry.Read("fishesColor", objective.fishesColor);
        // Runs right after the colour is read, so a written Different is reported at once, under
        // this entry's own path.
        entry.Expect(objective.fishesColor != FishColorTarget::Different, "fishesColor",
                     "a colour some fish have (Different accepts none, so the objective could "
                     "never be met)");
        entry.Read("fishSize", objective.fishSize);
        entry.Read("objectiveShortDescription", objective.objectiveShortDescription);
        entry.Read("objectiveLongDescription", objective.objectiveLongDescription);
        entry.Read("character", objective.character);
        entry.Read("reward", objective.reward);
        objectives.push_back(Asset<LevelObjective>::Make(std::move(objective)));
    });
}

}  // namespace

LevelsContent ReadLevels(std::string_view text, std::string_view source, MissingFields missing) {
    LevelsContent content;
    ReadJsonContent(
        text, source,
        [&content](JsonFields& fields) {
            fields.ReadObjects("levels", 0, [&content](JsonFields& level) {
                // The level is appended before its objectives are read; the reference into the
                // vector is used only during this call.
                ReadObjectives(level, content.levelsData.levels.emplace_back().objectives);
            });
            fields.ReadObject("randomObjectives", [&content](JsonFields& pool) {
                ReadObjectives(pool, content.randomObjectives.objectives);
            });
            // Catches a pool left out under KeepDefaults, where nothing else reports it. A
            // misspelt "randomObjective" is reported as an unknown field instead, since Expect
            // holds missing fields back.
            fields.Expect(!content.randomObjectives.objectives.empty(), "randomObjectives",
                          "an object {\"objectives\": [...]} with at least 1 objective, for the "
                          "levels made up after the authored ones");
        },
        missing);
    return content;
}

LevelsContent LoadLevels() {
    return ReadLevels(platform::ReadContentFile(kLevelsFile),
                      platform::ContentDisplayName(kLevelsFile), MissingFields::AreErrors);
}
