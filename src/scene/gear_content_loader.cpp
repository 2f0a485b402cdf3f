/*
 * Reads the pole and bait lists with one shared entry reader, so both follow the same rules. The
 * order in the file becomes the order in the vectors.
 */
#include "scene/gear_content_loader.h"

#include "content/content_files.h"
#include "scene/json_fields.h"

namespace {

void ReadModels(JsonFields& fields, std::string_view list, std::vector<GearModel>& models) {
    // At least one entry is demanded, even when missing fields may keep defaults.
    fields.ReadObjects(list, 1, [&models](JsonFields& entry) {
        GearModel& model = models.emplace_back();
        // Makes the name mandatory in both modes. Its message is recorded first, so it wins over
        // the ones the next two calls would give for an absent name.
        entry.Require("name", "the model's name, a text in quotes");
        entry.Read("name", model.name);
        entry.Expect(!model.name.empty(), "name", "a name that is not empty");
        entry.Require("color", "an array of 4 numbers [r, g, b, a], each from 0 to 1");
        entry.ReadColor("color", model.color);
        ReadModelReference(entry, "model", model.model);
    });
}

}  // namespace

GearContent ReadGearContent(std::string_view text, std::string_view source, MissingFields missing) {
    GearContent content;
    ReadJsonContent(
        text, source,
        [&content](JsonFields& fields) {
            ReadModels(fields, "poles", content.poles);
            ReadModels(fields, "baits", content.baits);
        },
        missing);
    return content;
}

GearContent LoadGearContent() {
    return ReadGearContent(platform::ReadContentFile(kGearFile),
                           platform::ContentDisplayName(kGearFile), MissingFields::AreErrors);
}
