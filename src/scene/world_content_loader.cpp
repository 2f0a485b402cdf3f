/*
 * Turns the world's JSON text into a WorldContent. ReadWorldContent fills one struct through
 * nested field readers, and LoadWorldContent hands it the content file with missing fields counted
 * as errors.
 */
#include "scene/world_content_loader.h"

#include "content/content_files.h"
#include "player/character_animation.h"

WorldContent ReadWorldContent(std::string_view text, std::string_view source,
                              MissingFields missing) {
    // Filled in place: the lambdas below capture it by reference and write their fields straight
    // into it.
    WorldContent world;
    ReadJsonContent(
        text, source,
        [&world](JsonFields& fields) {
            // The one model read with a list of clips; the others pass none.
            ReadModelReference(fields, "character", world.character,
                               character_animation::CharacterClips());
            ReadModelReference(fields, "hook", world.hook);
            ReadModelReference(fields, "bobber", world.bobber);
            // Require carries the wording for what was expected, so keep it in step with the
            // models read below.
            fields.Require("scenery", "an object with the \"pine\" and \"hill\" models");
            fields.ReadObject("scenery", [&world](JsonFields& scenery) {
                ReadModelReference(scenery, "pine", world.pine);
                ReadModelReference(scenery, "hill", world.hill);
            });
            fields.Require("textures", "an object with the \"ice\", \"snow\" and \"water\" PNGs");
            fields.ReadObject("textures", [&world](JsonFields& textures) {
                ReadTextureReference(textures, "ice", world.iceTexture);
                ReadTextureReference(textures, "snow", world.snowTexture);
                ReadTextureReference(textures, "water", world.waterTexture);
            });
        },
        missing);
    return world;
}

WorldContent LoadWorldContent() {
    return ReadWorldContent(platform::ReadContentFile(kWorldFile),
                            platform::ContentDisplayName(kWorldFile), MissingFields::AreErrors);
}
