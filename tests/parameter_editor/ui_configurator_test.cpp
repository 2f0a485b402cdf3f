// The tuning panel: its creation and faces, the clock pause, restarts, and the extraction of a
// record's marked fields into widgets with the stored values applied, edits written to the store
// and the record, and read back by a later extraction.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "configurator_fixture.h"
#include "core/asset.h"
#include "core/errors.h"

namespace editor_test {
namespace {

using platform::Asset;
using Texts = std::vector<std::string>;

// The rows a Tuning gives, in order.
const Texts kTuningRows = {
    "FloatValue: Speed",  "IntValue: count",         "SliderFloatValue: volume",
    "BoolValue: enabled", "Vector3Value: range",     "IntValue: mode",
    "FloatValue: twice",  "SliderFloatValue: twice", "IntValue: secret",
};

// ---- Creation and faces ----

TEST_F(ConfiguratorTest, CreationMakesTheInstanceAndClearsPlaceholderRows) {
    // The arguments are whether the panel pauses the clock and how many placeholder rows its
    // container starts with.
    UIConfigurator& first = PlaceConfigurator(false, 2);
    EXPECT_EQ(UIConfigurator::Instance().Get(), &first);
    UIConfigurator& second = PlaceConfigurator();
    // The newest panel takes over as the instance, even while the first is still in the scene.
    EXPECT_EQ(UIConfigurator::Instance().Get(), &second);
    EXPECT_EQ(first.propertiesContainer->ChildCount(), 2);  // destroyed at the end of the frame
    Step();
    EXPECT_EQ(first.propertiesContainer->ChildCount(), 0);
    scene().Destroy(second.gameObject());
    Step();
    // The reference becomes empty when the current instance is destroyed; it does not fall back to
    // the first panel, which still exists.
    EXPECT_FALSE(UIConfigurator::Instance());
}

TEST_F(ConfiguratorTest, FacesSwitchAndOnlyThePausingPanelTouchesTheClock) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pausing" : "not pausing");
        // Half speed is neither the 0 of a pause nor the 1 of normal running, so any write to the
        // clock by the panel can be seen.
        engine->Clock().SetTimeScale(0.5f);
        UIConfigurator& panel = PlaceConfigurator(pause);
        Step();  // start: the idle face
        EXPECT_TRUE(panel.idleHolder->ActiveSelf());
        EXPECT_FALSE(panel.configurationsHolder->ActiveSelf());
        // The start step shows the idle face, and on a pausing panel that already sets the speed
        // to 1.
        EXPECT_EQ(engine->Clock().TimeScale(), pause ? 1.0f : 0.5f);

        engine->Clock().SetTimeScale(0.5f);
        panel.ShowConfigurations();
        EXPECT_FALSE(panel.idleHolder->ActiveSelf());
        EXPECT_TRUE(panel.configurationsHolder->ActiveSelf());
        EXPECT_EQ(engine->Clock().TimeScale(), pause ? 0.0f : 0.5f);
        const double before = engine->Clock().Time();
        Step();
        // The comparison must be true for the pausing panel and false for the other, so one line
        // covers both rounds.
        EXPECT_EQ(engine->Clock().Time() == before, pause);  // scaled time stands still

        panel.ShowIdle();  // speed 1, not the 0.5 from before the list was opened
        EXPECT_TRUE(panel.idleHolder->ActiveSelf());
        EXPECT_FALSE(panel.configurationsHolder->ActiveSelf());
        EXPECT_EQ(engine->Clock().TimeScale(), pause ? 1.0f : 0.5f);
        // Removes the panel so that the next round starts with a scene of its own.
        scene().Clear();
    }
}

TEST_F(ConfiguratorTest, RestartRaisesTheEventWhileTheListIsShownThenShowsIdle) {
    UIConfigurator& panel = PlaceConfigurator(true);
    Step();
    panel.ShowConfigurations();
    // Raising the event without subscribers must do no harm, and the switch to the idle face must
    // still follow.
    panel.RestartLevel();  // nobody listens: only back to idle
    EXPECT_TRUE(panel.idleHolder->ActiveSelf());
    EXPECT_FALSE(panel.configurationsHolder->ActiveSelf());
    EXPECT_EQ(engine->Clock().TimeScale(), 1.0f);

    // Each call adds an entry, so the list records how often the event was raised as well as which
    // face was active then.
    std::vector<bool> listShownAtRestart;
    panel.OnRestartLevel.Subscribe(
        [&] { listShownAtRestart.push_back(panel.configurationsHolder->ActiveSelf()); });
    panel.ShowConfigurations();
    panel.RestartLevel();
    // Exactly one true: the event came once, and before the panel went back to idle. Subscribers
    // can rely on that order.
    EXPECT_EQ(listShownAtRestart, (std::vector<bool>{true}));
    EXPECT_TRUE(panel.idleHolder->ActiveSelf());
    EXPECT_FALSE(panel.configurationsHolder->ActiveSelf());
}

// ---- Extraction ----

TEST_F(ConfiguratorTest, WithNothingStoredTheRowsShowTheCurrentValuesAndNothingIsWritten) {
    UIConfigurator& panel = PlaceConfigurator();
    const auto tuning = Asset<Tuning>::Make();
    panel.ExtractConfigurations(tuning);

    // Nine rows: a field with two markers, such as twice, gives a row for each of them, while
    // hidden and unmarked give none. The title is the marker's name if it has one, as in Speed,
    // and otherwise the field name.
    EXPECT_EQ(RowTitles(panel), kTuningRows);
    EXPECT_EQ(RowWidget<FloatValue>(panel, 0).inputField->Text(), "0.1");
    EXPECT_EQ(RowWidget<IntValue>(panel, 1).inputField->Text(), "5");
    EXPECT_EQ(RowWidget<SliderFloatValue>(panel, 2).text->Text(), "0.25");
    EXPECT_TRUE(RowWidget<BoolValue>(panel, 3).inputField->IsOn());
    EXPECT_EQ(RowWidget<Vector3Value>(panel, 4).inputFields[0]->Text(), "0.3333333");
    EXPECT_EQ(RowWidget<IntValue>(panel, 5).inputField->Text(), "1");
    // The upper end of the range comes from the slider marker on this field.
    EXPECT_EQ(RowWidget<SliderFloatValue>(panel, 7).slider->MaxValue(), 2.0f);
    EXPECT_EQ(RowWidget<IntValue>(panel, 8).inputField->Text(), "3");

    // Covers the field names and also the title Speed, so neither spelling may appear in the store
    // just because a record was shown.
    for (const char* key : {"speed", "Speed", "count", "volume", "enabled", "range", "mode",
                            "hidden", "twice", "unmarked", "secret"}) {
        EXPECT_FALSE(store().HasKey(key)) << key;
    }
    // Floats, integers and booleans keep their exact values; the vector went through its text.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(tuning->speed), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(tuning->count, 5);
    EXPECT_TRUE(tuning->enabled);
    EXPECT_EQ(tuning->mode, Mode::Wild);
    // Loading with nothing stored still sends the vector through its text form. One third becomes
    // 0.3333333, which reads back as a slightly different float, while 2.5 survives unchanged.
    EXPECT_EQ(tuning->range.x, 0.3333333f);
    EXPECT_NE(tuning->range.x, 1.0f / 3.0f);
    EXPECT_EQ(tuning->range.y, 2.5f);
}

TEST_F(ConfiguratorTest, StoredValuesReplaceTheFieldsAtExtractionUnderTheFieldNames) {
    // The store is filled before the extraction because that is when stored values are read.
    store().SetFloat("speed", 4.5f);
    store().SetFloat("Speed", 99.0f);  // a title is never a key
    store().SetInt("count", -8);
    store().SetFloat("volume", 0.75f);
    // Booleans are kept as integers, and the enum below likewise by its number; a vector is kept
    // as one string.
    store().SetInt("enabled", 0);
    store().SetString("range", "4|5.5|-6");
    store().SetInt("mode", 0);
    store().SetFloat("hidden", 70.0f);  // no widget: never loaded
    store().SetInt("secret", 11);
    UIConfigurator& panel = PlaceConfigurator();
    Step();  // start: the idle face
    const auto tuning = Asset<Tuning>::Make();
    panel.ExtractConfigurations(tuning);

    // Applied before anyone opens the panel.
    EXPECT_FALSE(panel.configurationsHolder->ActiveSelf());
    EXPECT_EQ(tuning->speed, 4.5f);
    EXPECT_EQ(tuning->count, -8);
    EXPECT_EQ(tuning->volume, 0.75f);
    EXPECT_FALSE(tuning->enabled);
    // The three parts of the stored text land in x, y and z in that order.
    EXPECT_EQ(tuning->range, glm::vec3(4.0f, 5.5f, -6.0f));
    EXPECT_EQ(tuning->mode, Mode::Calm);
    EXPECT_EQ(tuning->hidden, 7.0f);
    EXPECT_EQ(tuning->Secret(), 11);
    // And shown.
    EXPECT_EQ(RowWidget<FloatValue>(panel, 0).inputField->Text(), "4.5");
    EXPECT_EQ(RowWidget<IntValue>(panel, 1).inputField->Text(), "-8");
    // The slider is set from the loaded 0.75 and not from the value the record was made with.
    EXPECT_EQ(RowWidget<SliderFloatValue>(panel, 2).slider->Value(), 0.75f);
    EXPECT_FALSE(RowWidget<BoolValue>(panel, 3).inputField->IsOn());
    EXPECT_EQ(RowWidget<Vector3Value>(panel, 4).inputFields[2]->Text(), "-6");
}

TEST_F(ConfiguratorTest, AStoredBooleanIsTrueOnlyWhenItIsOne) {
    struct Case {
        int stored;
        bool loaded;
    };
    // The numbers 2 and -1 show that the test is equality with 1, not the usual rule that anything
    // but zero is true.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        store().SetInt("enabled", c.stored);
        UIConfigurator& panel = PlaceConfigurator();
        const auto tuning = Asset<Tuning>::Make();
        // Starts from the opposite value, so the check below passes only if the extraction really
        // writes the field.
        tuning->enabled = !c.loaded;
        panel.ExtractConfigurations(tuning);
        EXPECT_EQ(tuning->enabled, c.loaded);
        EXPECT_EQ(RowWidget<BoolValue>(panel, 3).inputField->IsOn(), c.loaded);
        // A stored 2 loads as false but stays 2; it is not tidied up to 0.
        EXPECT_EQ(store().GetInt("enabled"), c.stored);  // loading writes nothing
        scene().Clear();
    }
}

TEST_F(ConfiguratorTest, EditsGoToTheStoreAndTheFieldAndComeBackAtTheNextExtraction) {
    // A pausing panel, so that the edits below happen while the scaled clock stands still.
    UIConfigurator& panel = PlaceConfigurator(true);
    const auto tuning = Asset<Tuning>::Make();
    panel.ExtractConfigurations(tuning);
    Step();
    panel.ShowConfigurations();  // the clock stops; the panel's controls still work
    Step();                      // lays the rows out

    // The input shows 0.1, so three backspaces empty it before 4.5 is typed. The same pattern is
    // used below, with as many backspaces as the old text has characters.
    Edit(*RowWidget<FloatValue>(panel, 0).inputField, "\b\b\b4.5");
    Edit(*RowWidget<IntValue>(panel, 1).inputField, "\b12");
    const platform::Slider& volume = *RowWidget<SliderFloatValue>(panel, 2).slider;
    const platform::PixelRect track = volume.Rect()->ScreenRect();
    // A click halfway along the track sets the middle of the range, here 0.5.
    Click({track.min.x + track.Width() * 0.5f, track.Center().y});
    Click(Middle(*RowWidget<BoolValue>(panel, 3).inputField));
    // Changes only y, from 2.5 to 7. The other two inputs keep their text and are saved along with
    // it.
    Edit(*RowWidget<Vector3Value>(panel, 4).inputFields[1], "\b\b\b7");
    Edit(*RowWidget<IntValue>(panel, 5).inputField, "\b0");
    Edit(*RowWidget<IntValue>(panel, 8).inputField, "\b-4");
    EXPECT_EQ(engine->Clock().TimeScale(), 0.0f);

    EXPECT_EQ(store().GetFloat("speed"), 4.5f);
    EXPECT_EQ(store().GetInt("count"), 12);
    EXPECT_EQ(store().GetFloat("volume"), 0.5f);
    // The default of -1 tells a stored 0 from a missing key; a plain 0 could mean either. The mode
    // below is read the same way.
    EXPECT_EQ(store().GetInt("enabled", -1), 0);
    // An edit of one component stores the whole vector, with x as the seven digits it was shown
    // with.
    EXPECT_EQ(store().GetString("range"), "0.3333333|7|-3");
    EXPECT_EQ(store().GetInt("mode", -1), 0);
    EXPECT_EQ(store().GetInt("secret"), -4);
    EXPECT_EQ(tuning->speed, 4.5f);
    EXPECT_EQ(tuning->count, 12);
    EXPECT_EQ(tuning->volume, 0.5f);
    EXPECT_FALSE(tuning->enabled);
    EXPECT_EQ(tuning->range, glm::vec3(0.3333333f, 7.0f, -3.0f));
    EXPECT_EQ(tuning->mode, Mode::Calm);
    EXPECT_EQ(tuning->Secret(), -4);

    // A second record handed to the panel takes the stored values; its rows come after.
    const auto next = Asset<Tuning>::Make();
    // Extraction adds to the container and does not clear it, so the nine rows of the first record
    // stay and there are now 18.
    panel.ExtractConfigurations(next);
    EXPECT_EQ(Rows(panel).size(), 2 * kTuningRows.size());
    EXPECT_EQ(next->speed, 4.5f);
    EXPECT_EQ(next->count, 12);
    EXPECT_EQ(next->volume, 0.5f);
    EXPECT_FALSE(next->enabled);
    EXPECT_EQ(next->range, glm::vec3(0.3333333f, 7.0f, -3.0f));
    EXPECT_EQ(next->mode, Mode::Calm);
    EXPECT_EQ(next->Secret(), -4);
    // Row 10 counted from zero, which is the count row of the second record.
    EXPECT_EQ(RowWidget<IntValue>(panel, kTuningRows.size() + 1).inputField->Text(), "12");
}

TEST_F(ConfiguratorTest, BothWidgetsOfAFieldWriteTheSameKeyAndField) {
    UIConfigurator& panel = PlaceConfigurator();
    const auto tuning = Asset<Tuning>::Make();
    panel.ExtractConfigurations(tuning);
    Step();
    panel.ShowConfigurations();
    Step();  // lays the rows out
    const platform::Slider& slider = *RowWidget<SliderFloatValue>(panel, 7).slider;
    const platform::PixelRect track = slider.Rect()->ScreenRect();
    // The right end of the track is the maximum of the marker's range, so this stores 2.
    Click({track.max.x, track.Center().y});
    EXPECT_EQ(tuning->twice, 2.0f);
    EXPECT_EQ(store().GetFloat("twice"), 2.0f);
    // The two widgets share the key and the field but not their display: the text input still
    // holds the 1.5 from the extraction, so typing 5 makes 1.55 and replaces the slider's 2.
    Click(Middle(*RowWidget<FloatValue>(panel, 6).inputField));
    Type("5");  // "1.55"
    EXPECT_EQ(tuning->twice, 1.55f);
    EXPECT_EQ(store().GetFloat("twice"), 1.55f);
}

TEST_F(ConfiguratorTest, AStoredVectorThatDoesNotReadEndsTheExtractionAtItsField) {
    store().SetString("range", "1|2");
    // Stored so that a loop which carried on past the bad vector would change the mode and be
    // noticed.
    store().SetInt("mode", 0);
    UIConfigurator& panel = PlaceConfigurator();
    const auto tuning = Asset<Tuning>::Make();
    try {
        panel.ExtractConfigurations(tuning);
        FAIL() << "no error";
    } catch (const platform::FormatError& error) {
        EXPECT_STREQ(error.what(),
                     "Vector3 parse error. Input string \"1|2\" does not contain 3 elements.");
    }
    // Only the four rows before the vector are there. What was built before the error stays in the
    // panel.
    EXPECT_EQ(RowTitles(panel), Texts(kTuningRows.begin(), kTuningRows.begin() + 4));
    // The failed field keeps its exact one third, not the rounded form a trip through text would
    // leave.
    EXPECT_EQ(tuning->range, glm::vec3(1.0f / 3.0f, 2.5f, -3.0f));
    EXPECT_EQ(tuning->mode, Mode::Wild);  // later fields are not reached
}

TEST_F(ConfiguratorTest, StoredValuesApplyWithoutAPanelAndSkipOnlyAVectorThatDoesNotRead) {
    store().SetFloat("speed", 4.5f);
    store().SetInt("enabled", 0);
    store().SetString("range", "1|2");
    store().SetInt("mode", 0);
    store().SetFloat("hidden", 70.0f);
    store().SetFloat("unmarked", 90.0f);
    store().SetInt("secret", 11);
    Tuning tuning;
    // Works on a plain record without any panel or asset, and uses the same keys as the
    // extraction.
    ApplyStoredValues(store(), tuning);
    EXPECT_EQ(tuning.speed, 4.5f);
    EXPECT_EQ(tuning.count, 5) << "nothing stored";
    EXPECT_FALSE(tuning.enabled);
    // Here the unreadable text is skipped without an error. It stays in the store, where a later
    // extraction still meets it and raises its format error.
    EXPECT_EQ(tuning.range, glm::vec3(1.0f / 3.0f, 2.5f, -3.0f)) << "kept for the extraction";
    EXPECT_EQ(tuning.mode, Mode::Calm) << "fields after it still load";
    EXPECT_EQ(tuning.hidden, 7.0f) << "no widget: never loaded";
    EXPECT_EQ(tuning.unmarked, 9.0f);
    EXPECT_EQ(tuning.Secret(), 11);
    EXPECT_EQ(store().GetString("range"), "1|2") << "loading writes nothing";
}

TEST_F(ConfiguratorTest, SetUpFaultsAreClearErrors) {
    UIConfigurator& panel = PlaceConfigurator();
    // An empty asset reference is refused before any field is looked at.
    EXPECT_THROW(panel.ExtractConfigurations(Asset<Tuning>()), platform::EmptyReferenceError);
    // A template that builds an object with no components added. The float field before it still
    // finds its own template, so count is the first field to fail, and the message names both the
    // template and the field.
    panel.intValuePrefab = platform::Prefab("Blank", [](platform::GameObject&) {});
    try {
        panel.ExtractConfigurations(Asset<Tuning>::Make());
        FAIL() << "no error";
    } catch (const platform::EmptyReferenceError& error) {
        EXPECT_STREQ(error.what(),
                     "widget template 'Blank' for field 'count' has no value widget on its root");
    }
}

}  // namespace
}  // namespace editor_test
