// The tuning record's limits are one table: a value the content loader refuses, the parameter
// editor and the simulator's config command refuse too, with the loader's message (after the
// file's name), and leave the record and the store as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "core/game_object.h"
#include "parameter_editor/game_config_fields.h"
#include "parameter_editor/property_value_base.h"
#include "scene/game_config_loader.h"
#include "scene/parameter_editor_panel.h"
#include "sim/scene_lookup.h"
#include "sim_fixture.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"

namespace {

using ::testing::HasSubstr;
using Torvik::Internal::ParametersEditor::FieldsOf;
using Torvik::Internal::ParametersEditor::FieldValue;
using Torvik::Internal::ParametersEditor::PropertyValueBase;

// Text typed into one input of a field's editor row (0 for a number, 0 to 2 for x, y, z).
struct Typed {
    int input;
    const char* text;
};

struct OutOfLimit {
    const char* field;   // the field edited
    const char* json;    // the same value in game_config.json
    const char* config;  // the value(s) of the config command
    // Typed into the field's row in order; only the last edit breaks a limit.
    std::vector<Typed> typed;
    const char* message;  // what all three say, after the loader's file name
};

void PrintTo(const OutOfLimit& bad, std::ostream* out) {
    *out << "config " << bad.field << " " << bad.config;
}

class TuningLimitsTest : public SimTest, public ::testing::WithParamInterface<OutOfLimit> {
  protected:
    // The field's value in the live tuning record.
    FieldValue Live(const std::string& field) {
        for (const auto& descriptor : FieldsOf<GameConfig>()) {
            if (descriptor.Name() == field) {
                return descriptor.Get(*sim().Content().config);
            }
        }
        ADD_FAILURE() << "no field " << field;
        return false;
    }

    // The text inputs of the editor row titled `title`, in order.
    std::vector<platform::TextInput*> RowInputs(const std::string& title) {
        std::vector<platform::TextInput*> inputs;
        ForEachObject(sim().GetEngine().GetScene(), [&](platform::GameObject& object) {
            auto* row = object.GetComponent<PropertyValueBase>();
            if (inputs.empty() && row != nullptr && row->title->Text() == title) {
                inputs = object.GetComponentsInChildren<platform::TextInput>();
            }
        });
        return inputs;
    }
};

TEST_P(TuningLimitsTest, TheLoaderTheEditorAndConfigRefuseItWithTheSameMessage) {
    const OutOfLimit& bad = GetParam();
    try {
        ReadGameConfig(bad.json, "game_config.json");
        ADD_FAILURE() << "the loader took " << bad.json;
    } catch (const platform::ContentError& error) {
        EXPECT_EQ(error.what(), "game_config.json: " + std::string(bad.message));
    }

    Make();
    const FieldValue before = Live(bad.field);
    EXPECT_EQ(Run("config " + std::string(bad.field) + " " + bad.config + "\n"), kExitBadInput);
    EXPECT_THAT(errors.str(), HasSubstr("line 1: config: " + std::string(bad.message)));
    EXPECT_EQ(Live(bad.field), before);
    EXPECT_FALSE(sim().GetEngine().Store().HasKey(bad.field));

    ASSERT_EQ(Run("store int " + std::string(kParameterEditorKey) +
                  " 1\nstart\nclick ParametersButton\nframes 1\n"),
              kExitDone)
        << errors.str();
    const std::vector<platform::TextInput*> inputs = RowInputs(bad.field);
    ASSERT_FALSE(inputs.empty());
    platform::ErrorLog& log = sim().GetEngine().Errors();
    for (const Typed& typed : bad.typed) {
        SCOPED_TRACE(typed.text);
        EXPECT_TRUE(log.Empty()) << log.Entries().front().message;
        inputs.at(static_cast<std::size_t>(typed.input))->SetText(typed.text);
    }
    const FieldValue kept = Live(bad.field);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries().front().message, bad.message);
    sim().Frames(1);
    EXPECT_EQ(Live(bad.field), kept) << "the refused value never reaches the record";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TuningLimitsTest,
    ::testing::Values(
        OutOfLimit{"levelSize",
                   R"({"levelSize": 600})",
                   "600",
                   {{0, "600"}},
                   "field 'levelSize': expected a number > 0 and <= 500, found 600"},
        OutOfLimit{"levelSize",
                   R"({"levelSize": 0})",
                   "0",
                   {{0, "0"}},
                   "field 'levelSize': expected a number > 0 and <= 500, found 0"},
        OutOfLimit{"fishSpeed",
                   R"({"fishSpeed": -1.5})",
                   "-1.5",
                   {{0, "-1.5"}},
                   "field 'fishSpeed': expected a number >= 0, found -1.5"},
        OutOfLimit{"fillAmountOnTap",
                   R"({"fillAmountOnTap": 1.5})",
                   "1.5",
                   {{0, "1.5"}},
                   "field 'fillAmountOnTap': expected a number from 0 to 1, found 1.5"},
        OutOfLimit{"catchDepletionSpeedReferenceFishScale",
                   R"({"catchDepletionSpeedReferenceFishScale": 0})",
                   "0",
                   {{0, "0"}},
                   "field 'catchDepletionSpeedReferenceFishScale': expected a number > 0, "
                   "found 0"},
        OutOfLimit{"subDivisions",
                   R"({"subDivisions": 0})",
                   "0",
                   {{0, "0"}},
                   "field 'subDivisions': expected a whole number from 1 to 100, found 0"},
        OutOfLimit{"subDivisions",
                   R"({"subDivisions": 101})",
                   "101",
                   {{0, "101"}},
                   "field 'subDivisions': expected a whole number from 1 to 100, found 101"},
        // A rule of the whole record: a finer grid with the authored counts puts too many fish on
        // the lake, reported at the count as the loader reports it.
        OutOfLimit{"subDivisions",
                   R"({"fishCountInDivision": [1, 5, 0], "subDivisions": 60})",
                   "60",
                   {{0, "60"}},
                   "field 'fishCountInDivision': expected a highest count per cell of at most 2 "
                   "(at most 10000 fish on the lake's 3600 cells), found [1,5,0]"},
        OutOfLimit{"fishCountInDivision",
                   R"({"fishCountInDivision": [3, 1, 0]})",
                   "3 1 0",
                   {{1, "1"}, {0, "3"}},
                   "field 'fishCountInDivision': expected an array [lowest, highest, unused] of "
                   "numbers with 0 <= lowest <= highest, found [3,1,0]"},
        OutOfLimit{"fishEatHookTimeRange",
                   R"({"fishEatHookTimeRange": [-1, 4, 0]})",
                   "-1 4 0",
                   {{0, "-1"}},
                   "field 'fishEatHookTimeRange': expected an array [lowest, highest, unused] of "
                   "numbers with 0 <= lowest <= highest, found [-1,4,0]"}),
    [](const ::testing::TestParamInfo<OutOfLimit>& info) {
        return std::string(info.param.field) + "_" + std::to_string(info.index);
    });

}  // namespace
