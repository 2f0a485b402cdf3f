// The parameter editor in the game scene: hidden unless the developer setting is on; when on, its
// list edits the live tuning record and the store, and its restart reloads the scene with the
// edit kept.
#include <algorithm>

#include <gtest/gtest.h>

#include "parameter_editor/float_value.h"
#include "parameter_editor/ui_configurator.h"
#include "scene/parameter_editor_panel.h"
#include "sim/scene_lookup.h"
#include "sim_fixture.h"
#include "ui/joystick_visibility.h"
#include "ui/scroll_list.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

namespace {

using Torvik::Internal::ParametersEditor::FloatValue;

// Rows are looked up in whatever scene is current, so a pointer from Row is good only until the
// next scene reload; after a restart the tests call it again.
class ParameterEditorSceneTest : public SimTest {
  protected:
    // The list's float row titled `title`.
    FloatValue* Row(const std::string& title) {
        // Stays null when no row has the title, which callers assert on before use. The walk goes
        // on after a match, so the null check in the callback is what makes the first match win.
        FloatValue* found = nullptr;
        ForEachObject(sim().GetEngine().GetScene(), [&](platform::GameObject& object) {
            auto* row = object.GetComponent<FloatValue>();
            if (found == nullptr && row != nullptr && row->title->Text() == title) {
                found = row;
            }
        });
        return found;
    }
};

TEST_F(ParameterEditorSceneTest, IsHiddenWithoutTheDeveloperSetting) {
    Make();
    ASSERT_EQ(Run("start\n"), kExitDone);
    // Clicking a widget that is not there ends the script with kExitBadInput, so the refusal
    // itself shows that the button is missing.
    EXPECT_EQ(Run("click ParametersButton\nframes 1\n"), kExitBadInput);
    EXPECT_FALSE(Torvik::Internal::ParametersEditor::UIConfigurator::Instance());
}

TEST_F(ParameterEditorSceneTest, EditsTheLiveTuningRecordAndItsRestartReloadsTheScene) {
    Make();
    // The setting is stored ahead of "start" so that the first scene is already built with the
    // editor's button.
    ASSERT_EQ(Run("store int " + std::string(kParameterEditorKey) +
                  " 1\nstart\nclick ParametersButton\nframes 1\n"),
              kExitDone)
        << errors.str();
    // Game time stands still from here, so the test steps by frames and not by waiting.
    EXPECT_FLOAT_EQ(sim().GetEngine().Clock().TimeScale(), 0.0f) << "the game pauses";
    FloatValue* speed = Row("fishSpeed");
    ASSERT_NE(speed, nullptr);
    const platform::UiRect& field =
        *speed->inputField->gameObject().GetComponent<platform::UiRect>();
    // The row may lie below the list's view: scrolled up to the view's bottom, as a player would.
    auto* list = FindAnyComponent<ScrollList>(sim().GetEngine().GetScene());
    ASSERT_NE(list, nullptr);
    // Distance from the row's bottom edge up to the view's. With the view's bottom at 300 and the
    // row's at 120 the offset grows by 180; a row at 400 gives -100, which the clamp below turns
    // into no scroll.
    const float below = list->gameObject().GetComponent<platform::UiRect>()->ScreenRect().min.y -
                        speed->gameObject().GetComponent<platform::UiRect>()->ScreenRect().min.y;
    list->SetOffset(list->Offset() + std::max(below, 0.0f));
    // The frame lets the new offset reach the layout, since the tap reads the field's rectangle
    // only afterwards.
    sim().Frames(1);
    sim().Tap(field.ScreenRect().Center());
    ASSERT_TRUE(speed->inputField->IsFocused());
    platform::Input& input = sim().GetEngine().GetInput();
    // One backspace per character of the old text. The bound is read again on each pass, which
    // works because queued keys change the text only in the next frame; if they acted at once, the
    // loop would stop about halfway.
    for (std::size_t i = 0; i < speed->inputField->Text().size(); ++i) {
        input.QueueBackspace();
    }
    input.QueueText("7");
    sim().Frames(1);
    EXPECT_FLOAT_EQ(sim().Content().config->fishSpeed, 7.0f);
    // The fallback of 0 cannot pass for the edit, so this fails if the key was never written.
    EXPECT_FLOAT_EQ(sim().GetEngine().Store().GetFloat("fishSpeed", 0.0f), 7.0f);

    ASSERT_EQ(Run("click RestartLevelButton\nframes 1\n"), kExitDone) << errors.str();
    EXPECT_EQ(Dump()["panels"]["BigObjectiveBubble"], true) << "a fresh scene";
    EXPECT_FLOAT_EQ(sim().GetEngine().Clock().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(sim().Content().config->fishSpeed, 7.0f) << "the edit is kept";
    // The reload replaced the scene's objects, so the earlier row, field and list pointers must
    // not be used any more.
    FloatValue* reloaded = Row("fishSpeed");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->inputField->Text(), "7");
    EXPECT_TRUE(Dump()["errors"].empty()) << Dump()["errors"].dump();
}

TEST_F(ParameterEditorSceneTest, StoredEditsShapeEveryScene) {
    // A 20-unit lake of 2 x 2 cells holds 4 to 20 fish within 10 units of its centre; the
    // authored 50-unit lake of 5 x 5 cells holds 25 to 125 over 25 units.
    Make();
    const std::string stored = "store int " + std::string(kParameterEditorKey) +
                               " 1\n"
                               "store float levelSize 20\n"
                               "store int subDivisions 2\n"
                               "store int showJoystick 1\n";
    auto expectStoredEdits = [&](const std::string& scene) {
        SCOPED_TRACE(scene);
        const nlohmann::ordered_json fish = Dump()["fish"];
        // Both ranges come from 1 to 5 fish per cell: 4 cells give 4 to 20, 25 cells give 25 to
        // 125. They do not overlap, so a count of at most 20 rules out the authored lake.
        EXPECT_GE(fish.size(), 4u);
        EXPECT_LE(fish.size(), 20u);
        float farthest = 0.0f;
        for (const auto& one : fish) {
            // Each axis is measured by itself because the lake is square: a fish at (9, 9) is
            // within bounds though about 12.7 from the centre.
            farthest = std::max({farthest, std::abs(one["position"][0].get<float>()),
                                 std::abs(one["position"][2].get<float>())});
        }
        EXPECT_LE(farthest, 10.0f) << "farthest fish from the centre, along x or z";
        auto* joystick = FindAnyComponent<JoystickVisibility>(sim().GetEngine().GetScene());
        // A failed assert leaves only this lambda, so the later scenes are still checked.
        ASSERT_NE(joystick, nullptr);
        EXPECT_TRUE(joystick->joystickBg->Enabled()) << "the joystick is drawn";
        EXPECT_TRUE(Dump()["errors"].empty()) << Dump()["errors"].dump();
    };
    ASSERT_EQ(Run(stored + "start\n"), kExitDone) << errors.str();
    expectStoredEdits("the first scene of a run");
    ASSERT_EQ(Run("click ParametersButton\nclick RestartLevelButton\nframes 1\n"), kExitDone)
        << errors.str();
    expectStoredEdits("after the editor's restart");
    ASSERT_EQ(Run("restart\n"), kExitDone) << errors.str();
    expectStoredEdits("the first scene of the next run");
}

// F2 (and --editor) show or hide the editor for the run, through scene reloads and restarts,
// while the developer setting in the store, a designer's switch, stays as it was (none, 0 or 1).
class ParameterEditorForThisRunTest : public ParameterEditorSceneTest,
                                      public ::testing::WithParamInterface<int> {
  protected:
    bool Shown() { return sim().WidgetCentre("ParametersButton").has_value(); }
    // The fallback of -1 means no entry, the same code the test parameter uses.
    int Stored() { return sim().GetEngine().Store().GetInt(kParameterEditorKey, -1); }
};

TEST_P(ParameterEditorForThisRunTest, F2TurnsItRoundForThisRunWithoutWritingTheSetting) {
    const int setting = GetParam();
    Make();
    // For -1 the key is left absent, so the later checks also catch a toggle that creates it.
    if (setting != -1) {
        sim().GetEngine().Store().SetInt(kParameterEditorKey, setting);
    }
    sim().Start();
    ASSERT_EQ(Shown(), setting == 1);
    sim().ToggleParameterEditor();
    EXPECT_EQ(Shown(), setting != 1) << "F2 turns it round";
    // Entered for -1 and 0 only; with a setting of 1 the toggle has just hidden the button, and
    // clicking it would fail.
    if (Shown()) {
        ASSERT_EQ(Run("click ParametersButton\nframes 1\nclick RestartLevelButton\nframes 1\n"),
                  kExitDone)
            << errors.str();
        EXPECT_TRUE(Shown()) << "its own scene reload keeps it";
    }
    sim().Restart();
    EXPECT_EQ(Shown(), setting != 1) << "so does a restart";
    sim().ToggleParameterEditor();
    EXPECT_EQ(Shown(), setting == 1) << "a second F2 turns it back";
    EXPECT_EQ(Stored(), setting) << "the setting is not written";

    // A new simulator over the same save drops the choice made for the run but keeps the store.
    Make();
    sim().Start();
    EXPECT_EQ(Shown(), setting == 1) << "the next run goes by the setting";
    EXPECT_EQ(Stored(), setting);
}

INSTANTIATE_TEST_SUITE_P(StoredSettings, ParameterEditorForThisRunTest,
                         ::testing::Values(-1, 0, 1));

TEST_F(ParameterEditorSceneTest, ShownForTheRunBeforeTheStartItIsThereFromTheFirstScene) {
    Make();
    // Called before any scene exists, so the choice has to be remembered until the first one is
    // built.
    sim().ShowParameterEditor(true);
    sim().Start();
    EXPECT_TRUE(sim().WidgetCentre("ParametersButton").has_value());
    EXPECT_EQ(sim().GetEngine().Store().GetInt(kParameterEditorKey, -1), -1);
}

}  // namespace
