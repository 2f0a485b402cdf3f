// The authored content holds what the game needs of it: levels that use every colour, size and
// reward, a pool for made-up levels, species covering the three fish colours, the tints in
// colour order, and the gear models; a fish file reader reports fields left out only when asked
// to, and holds each limit at its own value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "content/content_files.h"
#include "scene/fish_content_loader.h"
#include "scene/game_content.h"
#include "sim_fixture.h"

namespace {

using ::testing::HasSubstr;

// GoogleTest builds a new fixture object for each test, so the tests read content that was loaded
// afresh and share none of it.
class AuthoredContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The variable is set before the load, and the last argument, 1, replaces a value the
        // environment already holds, so a folder set outside does not decide what is tested.
        setenv("ICEFISHING_CONTENT_DIR", AuthoredContent().c_str(), 1);
        content = LoadGameContent();
    }
    GameContent content;
};

TEST_F(AuthoredContentTest, LevelsUseEveryColourSizeTargetAndUnlockReward) {
    const auto& levels = content.levels.levelsData.levels;
    ASSERT_GE(levels.size(), 3u);
    // The three sets gather over all levels and drop repeats. Coverage is therefore asked of the
    // levels together: one level may well lack a colour, a size or a reward.
    std::set<FishColorTarget> colors;
    std::set<FishSize> sizes;
    std::set<Rewards> rewards;
    for (const Sublevel& level : levels) {
        EXPECT_GE(level.objectives.size(), 2u);
        EXPECT_LE(level.objectives.size(), 3u);
        for (const auto& objective : level.objectives) {
            colors.insert(objective->fishesColor);
            sizes.insert(objective->fishSize);
            rewards.insert(objective->reward);
            EXPECT_FALSE(objective->objectiveShortDescription.empty());
            EXPECT_FALSE(objective->objectiveLongDescription.empty());
        }
    }
    // Any is a target in its own right here: objectives for Blue, Pink and Yellow do not make up
    // for it. A missing target is named in the failure.
    for (FishColorTarget color : {FishColorTarget::Blue, FishColorTarget::Pink,
                                  FishColorTarget::Yellow, FishColorTarget::Any}) {
        EXPECT_TRUE(colors.contains(color)) << platform::ToName(color);
    }
    EXPECT_EQ(sizes.size(), 3u);
    // Only these two rewards are required; an objective with another reward value does no harm.
    EXPECT_TRUE(rewards.contains(Rewards::FishingPole));
    EXPECT_TRUE(rewards.contains(Rewards::FishingBait));
    EXPECT_GE(content.levels.randomObjectives.objectives.size(), 6u);
}

TEST_F(AuthoredContentTest, FishCoverEveryColourWithTintsInColourOrderAndGearHasThreeOfEach) {
    const FishContent& fish = content.fish;
    ASSERT_GE(fish.species.size(), 3u);
    // The set drops repeats, so a count of 3 means three different colours. Species coloured Blue,
    // Blue and Pink would give 2 and fail, although there are three of them.
    EXPECT_EQ(std::set<FishColor>(fish.templateColors.begin(), fish.templateColors.end()).size(),
              3u);
    for (const auto& species : fish.species) {
        EXPECT_FALSE(species->Name.empty());
        EXPECT_TRUE(species->Prefab);
        // Equal ends are allowed and give a species of one size.
        EXPECT_LE(species->SizeRange.x, species->SizeRange.y);
    }
    // An assertion, because the checks below index the tints 0 to 2.
    ASSERT_EQ(fish.tints.size(), 3u);
    // Each comparison holds for the tint that belongs at its place and fails for the other two.
    // With pure tints, Pink (1, 0, 1) in the first place has b equal to r, and Yellow (1, 1, 0) in
    // the second has r equal to g, so swapped tints are caught.
    EXPECT_GT(fish.tints[0].b, fish.tints[0].r) << "Blue first";
    EXPECT_GT(fish.tints[1].r, fish.tints[1].g) << "then Pink";
    EXPECT_GT(fish.tints[2].g, fish.tints[2].b) << "then Yellow";
    EXPECT_LT(fish.fishSpawnHeight, 0.0f);
    EXPECT_EQ(content.gear.poles.size(), 3u);
    EXPECT_EQ(content.gear.baits.size(), 3u);
}

TEST(FishContentReadTest, AFieldLeftOutKeepsItsDefaultUnlessMissingFieldsAreErrors) {
    // No species here has a sensingRadius or a model; the first size range has equal ends, which
    // is valid.
    const std::string text = R"({"fishSpawnHeight": -1,
        "tints": {"Blue": [0, 0, 1, 1], "Pink": [1, 0, 1, 1], "Yellow": [1, 1, 0, 1]},
        "species": [
          {"name": "B", "rarity": "Common", "templateColor": "Blue", "color": [1, 1, 1, 1],
           "sizeRange": [1, 1]},
          {"name": "P", "rarity": "Rare", "templateColor": "Pink", "color": [1, 1, 1, 1],
           "sizeRange": [1, 2]},
          {"name": "Y", "rarity": "Epic", "templateColor": "Yellow", "color": [1, 1, 1, 1],
           "sizeRange": [0.5, 2]}]})";
    // With no third argument the reader lets missing fields pass.
    const FishContent lenient = ReadFishContent(text, "fish.json");
    EXPECT_EQ(lenient.species.size(), 3u);
    EXPECT_EQ(lenient.species[2]->Rarity, Rarity::Epic);
    // templateColors has one entry per species, in the order of the file.
    EXPECT_EQ(lenient.templateColors,
              (std::vector<FishColor>{FishColor::Blue, FishColor::Pink, FishColor::Yellow}));
    try {
        // This read has to throw. If it returns, FAIL ends the test with its message; an exception
        // of another type is not caught here and fails the test too.
        ReadFishContent(text, "fish.json", MissingFields::AreErrors);
        FAIL() << "the missing sensing radius and model were accepted";
    } catch (const platform::ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("fish.json: field 'species[0].sensingRadius': "
                                            "expected a number > 0, but the field is missing"));
    }
}

// A fish file of three species, with the spawn height, the Blue tint and the first species'
// size range and sensing radius as given.
std::string FishFile(const std::string& spawnHeight, const std::string& blueTint,
                     const std::string& sizeRange, const std::string& sensingRadius) {
    // The colour serves as the species' name as well. Sizes and radius go in without quotes, so
    // the caller passes them as JSON text, such as "[1, 2]" and "2".
    auto species = [](const char* color, const std::string& sizes, const std::string& radius) {
        return std::string(R"({"name": ")") + color +
               R"(", "rarity": "Common", "templateColor": ")" + color +
               R"(", "color": [1, 1, 1, 1], "sizeRange": )" + sizes + R"(, "sensingRadius": )" +
               radius + R"(, "model": "assets/fish_0.glb"})";
    };
    // Only the first species takes the caller's values. The other two are fixed and valid, so an
    // error about a species has to name species[0].
    return R"({"fishSpawnHeight": )" + spawnHeight + R"(, "tints": {"Blue": )" + blueTint +
           R"(, "Pink": [1, 0, 1, 1], "Yellow": [1, 1, 0, 1]}, "species": [)" +
           species("Blue", sizeRange, sensingRadius) + "," + species("Pink", "[1, 2]", "2") + "," +
           species("Yellow", "[1, 2]", "2") + "]}";
}

TEST(FishContentReadTest, EveryLimitAcceptsItsOwnValueAndRefusesTheOneJustPast) {
    // Each refused case adds the value found, which the message writes without spaces: [1, 0, 1,
    // 1.001] in the file becomes [1,0,1,1.001].
    const std::string color =
        "expected an array of 4 numbers [r, g, b, a], each from 0 to 1, found ";
    const std::string sizes =
        "expected an array [smallest, largest] with 0 < smallest <= largest, found ";
    // Each case changes at most one argument of a valid file, so a refusal can be traced to that
    // field. The size range [0.001, 0.001] sits at both of its limits at once, just above 0 and
    // with equal ends; [0, 1] and [1, 0.999] each break one of them.
    const struct {
        std::string text;
        std::string message;  // empty: accepted
    } cases[] = {
        {FishFile("-0.001", "[0, 0, 1, 1]", "[1, 2]", "2"), ""},
        {FishFile("0", "[0, 0, 1, 1]", "[1, 2]", "2"),
         "fish.json: field 'fishSpawnHeight': expected the lake bed's height, a number < 0 (under "
         "the ice), found 0"},
        {FishFile("-1", "[0, 0, 1, 1]", "[1, 2]", "2"), ""},
        {FishFile("-1", "[1, 0, 1, 1.001]", "[1, 2]", "2"),
         "fish.json: field 'tints.Blue': " + color + "[1,0,1,1.001]"},
        {FishFile("-1", "[0, 0, -0.001, 1]", "[1, 2]", "2"),
         "fish.json: field 'tints.Blue': " + color + "[0,0,-0.001,1]"},
        {FishFile("-1", "[0, 0, 1, 1]", "[0.001, 0.001]", "2"), ""},
        {FishFile("-1", "[0, 0, 1, 1]", "[0, 1]", "2"),
         "fish.json: field 'species[0].sizeRange': " + sizes + "[0,1]"},
        {FishFile("-1", "[0, 0, 1, 1]", "[1, 0.999]", "2"),
         "fish.json: field 'species[0].sizeRange': " + sizes + "[1,0.999]"},
        {FishFile("-1", "[0, 0, 1, 1]", "[1, 2]", "0.001"), ""},
        {FishFile("-1", "[0, 0, 1, 1]", "[1, 2]", "0"),
         "fish.json: field 'species[0].sensingRadius': expected a number > 0, found 0"},
    };
    for (const auto& c : cases) {
        // The message starts empty for each case and stays so when nothing is thrown, so one
        // comparison covers accepted and refused files.
        std::string message;
        try {
            // This is the lenient read: values that are present are held to their limits even when
            // missing fields are let through.
            ReadFishContent(c.text, "fish.json");
        } catch (const platform::ContentError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message) << c.text;
    }
}

}  // namespace
