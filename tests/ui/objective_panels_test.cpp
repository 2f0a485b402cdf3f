// The objective panels' texts: the label each one finds, the small panel's format with the
// counter, and writing to a panel that is hidden or was never shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ui_scene_fixture.h"

namespace {

using platform::TextLabel;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Checks how the objective panels find a text label and write to it. Each test builds a HUD with a
// panel below it and then sends text through ChangeObjectiveText. The small panel puts the counter
// on a second line below the objective, while the bubble writes its text as given. The label found
// is kept in objectiveText; it is looked up when the panel is first shown, or at the first write
// if that comes earlier.
class ObjectivePanelsTest : public UiSceneTest {};

TEST_F(ObjectivePanelsTest, SmallPanelShowsTheObjectiveThenTheCounter) {
    struct Case {
        const char* objective;
        int score, totalScore;
        const char* text;
    };
    const Case cases[] = {
        {"Catch 3 blue fish", 1, 3, "Catch 3 blue fish\n1/3"},
        {"Catch 10 fish", 0, 10, "Catch 10 fish\n0/10"},
        {"Many", 12345, 1000000, "Many\n12345/1000000"},  // no digit grouping
        {"Odd", -1, 0, "Odd\n-1/0"},
        {"Braces {0} {1}/{2}", 2, 5, "Braces {0} {1}/{2}\n2/5"},  // the objective is kept as is
        {"", 0, 0, "\n0/0"},
    };
    Hud* hud = nullptr;
    SmallObjectivePanel* panel = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        panel = &AddLabelledPanel<SmallObjectivePanel>(*hud, "Small");
    }
    hud->ShowPanel<SmallObjectivePanel>();
    // All cases write to the same panel, so each text must replace the one before it completely.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        panel->ChangeObjectiveText(c.objective, c.score, c.totalScore);
        EXPECT_EQ(LabelOf(*panel).Text(), c.text);
    }
}

TEST_F(ObjectivePanelsTest, SmallPanelTextCanBeSetBeforeItWasEverShown) {
    Hud* hud = nullptr;
    SmallObjectivePanel* panel = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();  // created first, it hides the panel before the panel is created
        panel = &AddLabelledPanel<SmallObjectivePanel>(*hud, "Small");
    }
    // The panel was hidden before its own creation step could run, so no label is known yet and
    // the first write has to look for it.
    ASSERT_FALSE(panel->objectiveText);
    panel->ChangeObjectiveText("First", 0, 2);
    // The second write comes before any showing, and the panel must appear with this text and not
    // with the first.
    panel->ChangeObjectiveText("Latest", 1, 2);
    hud->ShowPanel<SmallObjectivePanel>();
    // Showing the panel must settle on the same label and must not clear what was written to it.
    EXPECT_EQ(panel->objectiveText.Get(), &LabelOf(*panel));
    EXPECT_EQ(LabelOf(*panel).Text(), "Latest\n1/2");
}

TEST_F(ObjectivePanelsTest, LabelIsTheFirstOneDepthFirstSkippingInactiveDescendants) {
    struct Case {
        const char* name;
        bool onPanelItself;  // a label on the panel's own object
        bool firstChildInactive;
        const char* expected;  // name of the label's object
    };
    const Case cases[] = {
        {"own object first", true, false, "Small"},
        {"first child's subtree", false, false, "Grandchild"},
        {"inactive child skipped", false, true, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hud* hud = nullptr;
        SmallObjectivePanel* panel = nullptr;
        {
            platform::Scene::BuildScope scope(scene());
            hud = &AddHud();
            panel = &AddPanel<SmallObjectivePanel>(*hud, "Small");
            if (c.onPanelItself) {
                panel->gameObject().AddComponent<TextLabel>();
            }
            auto& first = Create("First", &panel->transform());
            // An inactive child takes its whole subtree out of the search. Grandchild is then
            // passed over although its own switch is on, and Second is found.
            first.SetActive(!c.firstChildInactive);
            // This label lies deeper than Second but comes first in depth-first order. A search
            // level by level would find Second instead.
            Create("Grandchild", &first.transform()).AddComponent<TextLabel>();
            Create("Second", &panel->transform()).AddComponent<TextLabel>();
        }
        panel->ChangeObjectiveText("Goal", 0, 1);
        // The panel was never shown here, so the label was found by the write above.
        EXPECT_EQ(panel->objectiveText->gameObject().Name(), c.expected);
        // Each round builds its own HUD and panel, so the old ones are removed first.
        scene().Clear();
    }
}

TEST_F(ObjectivePanelsTest, PanelWithoutALabelSaysSo) {
    Hud* hud = nullptr;
    SmallObjectivePanel* panel = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        panel = &AddPanel<SmallObjectivePanel>(*hud, "Small");
    }
    // The missing label is reported at the first write, not when the panel is built, and the
    // message carries the name of the panel's object.
    EXPECT_THAT([&] { panel->ChangeObjectiveText("Goal", 0, 1); },
                ThrowsMessage<platform::EmptyReferenceError>(
                    HasSubstr("objective panel 'Small' has no text label")));
}

TEST_F(ObjectivePanelsTest, BubbleWritesToTheLabelFoundWhenItWasFirstShown) {
    Hud* hud = nullptr;
    BigObjectiveBubble* bubble = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        bubble = &AddLabelledPanel<BigObjectiveBubble>(*hud, "Bubble");
    }
    hud->ShowPanel<BigObjectiveBubble>();
    EXPECT_EQ(bubble->objectiveText.Get(), &LabelOf(*bubble));
    // Goes through the registry to the same bubble. The markup must reach the label unchanged,
    // since the panel does not interpret or escape it.
    hud->GetPanel<BigObjectiveBubble>().ChangeObjectiveText("Catch <b>two</b> pink fish");
    EXPECT_EQ(LabelOf(*bubble).Text(), "Catch <b>two</b> pink fish");
    // Still written while hidden again.
    hud->HidePanel<BigObjectiveBubble>();
    bubble->ChangeObjectiveText("Next");
    EXPECT_EQ(LabelOf(*bubble).Text(), "Next");
}

}  // namespace
