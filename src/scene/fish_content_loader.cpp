/*
 * Turns JSON text into the lake's fish: the spawn height, three tints and the species with their
 * templates. The height is read first because each species' template takes its shadow height from
 * it. ReadSpecies then appends a species and its template colour together, and a last pass over
 * the gathered colours checks that none of the three is missing.
 */
#include "scene/fish_content_loader.h"

#include <algorithm>
#include <array>

#include "content/content_files.h"
#include "fish/lake_content.h"
#include "scene/asset_references.h"
#include "scene/json_fields.h"
#include "scene/lake_surfaces.h"

namespace {

// Tints are appended in this order, so index 0 is Blue, 1 is Pink and 2 is Yellow; reordering the
// list moves the colours to other indexes.
constexpr std::array<FishColor, 3> kTintOrder{FishColor::Blue, FishColor::Pink, FishColor::Yellow};
constexpr const char* kColorExpected = "an array of 4 numbers [r, g, b, a], each from 0 to 1";

void ReadSpecies(JsonFields& entry, FishContent& content) {
    FishData species;
    FishTemplateSettings settings;
    entry.Require("name", "the species' name, a text in quotes");
    entry.Read("name", species.Name);
    entry.Expect(!species.Name.empty(), "name", "a name that is not empty");
    entry.Require("rarity", "one of " + platform::NameList<Rarity>());
    entry.Read("rarity", species.Rarity);
    entry.Require("templateColor",
                  "the template's fish colour, one of " + platform::NameList<FishColor>());
    entry.Read("templateColor", settings.color);
    entry.Require("color", kColorExpected);
    entry.ReadColor("color", species.Color);
    entry.Require("sizeRange", "an array [smallest, largest] of scale factors");
    entry.Read("sizeRange", species.SizeRange);
    // Equal ends are allowed: [1, 1] gives one fixed size, while [1.2, 0.8] and [0, 1] are
    // refused.
    entry.Expect(species.SizeRange.x > 0.0f && species.SizeRange.y >= species.SizeRange.x,
                 "sizeRange", "an array [smallest, largest] with 0 < smallest <= largest");
    entry.Read("sensingRadius", settings.sensingRadius, NumberLimit::Above(0));
    ModelReference model;
    // The clip table makes the model's clips part of the check. If the field is left out and
    // defaults are kept, `model` stays empty and the template gets a null model.
    ReadModelReference(entry, "model", model, FishClips());
    settings.model = model.model;
    settings.name = species.Name;
    settings.shadowHeight = lake_surfaces::FishShadowHeight(content.fishSpawnHeight);
    species.Prefab = MakeFishTemplate(settings);
    // `species` is moved from here, so nothing may read it afterwards. The colour pushed next
    // keeps templateColors in step with species, index by index.
    content.species.push_back(platform::Asset<FishData>::Make(std::move(species)));
    content.templateColors.push_back(settings.color);
}

}  // namespace

FishContent ReadFishContent(std::string_view text, std::string_view source, MissingFields missing) {
    FishContent content;
    ReadJsonContent(
        text, source,
        [&content](JsonFields& fields) {
            fields.Require("fishSpawnHeight", "the lake bed's height, a number < 0");
            fields.Read("fishSpawnHeight", content.fishSpawnHeight);
            fields.Expect(content.fishSpawnHeight < 0.0f, "fishSpawnHeight",
                          "the lake bed's height, a number < 0 (under the ice)");
            fields.Require("tints", "an object with a colour for Blue, Pink and Yellow");
            fields.ReadObject("tints", [&content](JsonFields& tints) {
                for (FishColor color : kTintOrder) {
                    // Each tint starts as opaque white. The reference is used only within this
                    // pass, since the next emplace_back may move the elements.
                    glm::vec4& tint = content.tints.emplace_back(1.0f);
                    tints.Require(platform::ToName(color), kColorExpected);
                    tints.ReadColor(platform::ToName(color), tint);
                }
            });
            // The minimum of 1 only refuses an empty list. Each species brings one template
            // colour, so the check below in effect needs at least three species.
            fields.ReadObjects("species", 1,
                               [&content](JsonFields& entry) { ReadSpecies(entry, content); });
            // Runs after the species are read. With only Blue and Pink templates, the message
            // names Yellow.
            for (FishColor color : kTintOrder) {
                const bool carried =
                    std::find(content.templateColors.begin(), content.templateColors.end(),
                              color) != content.templateColors.end();
                fields.Expect(carried, "species",
                              "species whose templates carry every fish colour; none is " +
                                  platform::ToName(color));
            }
        },
        missing);
    return content;
}

// Reads the game's own file with missing fields as errors.
FishContent LoadFishContent() {
    return ReadFishContent(platform::ReadContentFile(kFishFile),
                           platform::ContentDisplayName(kFishFile), MissingFields::AreErrors);
}
