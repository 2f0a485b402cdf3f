// The sub-level progress row: the reset on every showing, the icons marked at once and the one
// marked half a second later, with their exact sprites and scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ui/sublevels_progress_panel.h"
#include "ui_scene_fixture.h"
#include "widgets/image.h"

namespace {

// The two names only have to differ from each other, since the checks compare them with what the
// panel was given.
constexpr const char* kDone = "icon_done";
constexpr const char* kTodo = "icon_todo";

class SublevelsProgressPanelTest : public UiSceneTest {
  protected:
    // A HUD whose progress panel has three icons.
    void SetUp() override {
        // Hooks wait until the scope closes, so the panel first runs with its sprites and all
        // three icons already in place.
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        panel = &AddPanel<SublevelsProgressPanel>(*hud, "Progress");
        panel->levelCompletedSprite = kDone;
        panel->levelUncompletedSprite = kTodo;
        for (const char* name : {"Icon0", "Icon1", "Icon2"}) {
            auto& icon = Create(name, &panel->transform()).AddComponent<platform::Image>();
            // The order of adding is the order of sub-levels: UpdateProgress(1) refers to "Icon1".
            panel->subLevels.emplace_back(&icon);
        }
    }

    // Per icon: 'x' completed (sprite and scale 1.2), 'o' uncompleted (sprite and scale 1).
    std::string Icons() const {
        // Sprite and scale must both match exactly. An icon with the completed sprite but still at
        // scale 1 gives '?', so a half-applied change fails the comparison instead of passing as
        // either state.
        std::string marks;
        for (const auto& icon : panel->subLevels) {
            const glm::vec3 scale = icon->transform().LocalScale();
            if (icon->Sprite() == kDone && scale == glm::vec3(1.2f)) {
                marks += 'x';
            } else if (icon->Sprite() == kTodo && scale == glm::vec3(1.0f)) {
                marks += 'o';
            } else {
                marks += '?';
            }
        }
        return marks;
    }

    Hud* hud = nullptr;
    SublevelsProgressPanel* panel = nullptr;
};

TEST_F(SublevelsProgressPanelTest, EarlierIconsAtOnceAndTheCompletedOneHalfASecondLater) {
    struct Case {
        int subLvl;
        const char* atOnce;
        const char* later;
    };
    // For sub-level 1, icon 0 is marked at once ("xoo") and icon 1 follows after the delay
    // ("xxo"). Sub-level 0 has no earlier icons, so nothing changes at first.
    const Case cases[] = {{0, "ooo", "xoo"}, {1, "xoo", "xxo"}, {2, "xxo", "xxx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("sub-level " + std::to_string(c.subLvl));
        // The cases share one panel. Each showing has to clear the marks of the case before, which
        // the check for "ooo" confirms before progress is reported.
        hud->ShowPanel<SublevelsProgressPanel>();
        EXPECT_EQ(Icons(), "ooo");
        panel->UpdateProgress(c.subLvl);
        EXPECT_EQ(panel->subLvlIndex, c.subLvl);
        EXPECT_EQ(Icons(), c.atOnce);
        // The two steps bracket the delay: nothing new at 0.45 s, the mark present at 0.45 + 0.05
        // = 0.5 s.
        StepSeconds(0.45f);
        EXPECT_EQ(Icons(), c.atOnce);
        StepSeconds(0.05f);
        EXPECT_EQ(Icons(), c.later);
        hud->HidePanel<SublevelsProgressPanel>();
    }
}

TEST_F(SublevelsProgressPanelTest, ShowingAgainResetsEveryIcon) {
    hud->ShowPanel<SublevelsProgressPanel>();
    panel->UpdateProgress(2);
    // Waiting out the delay leaves no mark pending, so the reset below is tested on its own.
    StepSeconds(0.5f);
    ASSERT_EQ(Icons(), "xxx");
    hud->HidePanel<SublevelsProgressPanel>();
    hud->ShowPanel<SublevelsProgressPanel>();
    EXPECT_EQ(Icons(), "ooo");
}

// Hiding the panel does not cancel the pending mark, so the delay must not depend on the panel
// staying active.
TEST_F(SublevelsProgressPanelTest, DelayedIconIsMarkedEvenWhenThePanelWasHiddenMeanwhile) {
    hud->ShowPanel<SublevelsProgressPanel>();
    panel->UpdateProgress(1);
    hud->HidePanel<SublevelsProgressPanel>();
    StepSeconds(0.5f);
    EXPECT_EQ(Icons(), "xxo");
}

TEST_F(SublevelsProgressPanelTest, SubLevelWithoutAnIconFailsAndChangesNothing) {
    hud->ShowPanel<SublevelsProgressPanel>();
    // The icons have indices 0 to 2, so 3 is the first one past the end and -1 the first one
    // before the start.
    for (const int subLvl : {3, -1}) {
        SCOPED_TRACE(subLvl);
        EXPECT_THROW(panel->UpdateProgress(subLvl), platform::IndexOutOfRangeError);
        EXPECT_EQ(Icons(), "ooo");
        // The index still has its starting value, so a rejected call leaves no trace in the
        // panel's state.
        EXPECT_EQ(panel->subLvlIndex, 0);
    }
    // Once the delay has passed, this shows that the failed calls left no delayed mark behind and
    // logged no error.
    StepSeconds(0.5f);
    EXPECT_EQ(Icons(), "ooo");
    EXPECT_TRUE(engine->Errors().Empty());
}

}  // namespace
