// The redesigned screens drawn for real: each text draws where its layout puts it and nowhere
// else (a frame with the text emptied differs only inside the text's own rectangle), the dark
// letters of the light panels, the level-completed summary, the tutorial's hand, and the editor's
// titles off their fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_fixture.h"
#include "sim/scene_lookup.h"
#include "ui/level_completed_screen.h"
#include "ui/scroll_list.h"
#include "ui/ui_manager.h"
#include "widgets/image.h"
#include "widgets/text_label.h"

namespace {

constexpr glm::vec3 kDarkText{0.09f, 0.15f, 0.27f};
// How far a light text's outline reaches past its letters. [Units: display pixels]
constexpr float kOutlineReach = 4.0f;

class ScreenRenderTest : public RenderTest {
  protected:
    // The first shown object named `name` under the shown object named `under`.
    platform::GameObject* Find(const std::string& under, const std::string& name) {
        platform::GameObject* found = nullptr;
        ForEachObject(sim().GetEngine().GetScene(), [&](platform::GameObject& object) {
            if (found != nullptr || object.Name() != name || !object.ActiveInHierarchy()) {
                return;
            }
            for (const platform::Transform* at = object.transform().Parent(); at != nullptr;
                 at = at->Parent()) {
                if (at->gameObject().Name() == under) {
                    found = &object;
                    return;
                }
            }
        });
        EXPECT_NE(found, nullptr) << name << " under " << under;
        return found;
    }
    static platform::PixelRect RectOf(const platform::GameObject& object) {
        return object.GetComponent<platform::UiRect>()->ScreenRect();
    }
    // Expects the label on `object` to draw (`least` pixels at the quarter-size frame) and to
    // draw only inside its rectangle, and its letters to be dark when `dark`.
    void ExpectTextDrawnInPlace(platform::GameObject& object, int least, bool dark) {
        SCOPED_TRACE(object.Name());
        auto* label = object.GetComponent<platform::TextLabel>();
        ASSERT_NE(label, nullptr);
        const platform::PixelRect box = RectOf(object);
        // A light text's outline may reach a little past the letters' own rectangle.
        const platform::PixelRect outlined{box.min - glm::vec2(kOutlineReach),
                                           box.max + glm::vec2(kOutlineReach)};
        const DrawnFrame with = Draw();
        const std::string text = label->Text();
        label->SetText("");
        const DrawnFrame without = Draw();
        label->SetText(text);
        EXPECT_GT(with.CountDifferent(without, 0.1f), least) << "\"" << text << "\" draws";
        EXPECT_EQ(with.CountDifferentOutside(without, outlined, 0.1f), 0)
            << "\"" << text << "\" stays inside its rectangle";
        if (dark) {
            EXPECT_GT(with.CountNear(box, kDarkText, 0.12f), least / 2) << "dark letters";
        }
    }
};

TEST_F(ScreenRenderTest, LevelCompletedPanelShowsTitleLevelFishAndButtonInPlace) {
    Run(kQuietLake + std::string("store int CURRENT_LEVEL 1\nstart\ntap 540 960\ntap 540 960\n"));
    FindAnyComponent<UIManager>(sim().GetEngine().GetScene())->ShowScreen<LevelCompletedScreen>();
    Run("frames 2\n");
    for (const char* part : {"Title", "Level", "Caught"}) {
        platform::GameObject* object = Find("LevelCompletedPanel", part);
        ASSERT_NE(object, nullptr);
        ExpectTextDrawnInPlace(*object, 60, true);
    }
    ExpectTextDrawnInPlace(*Find("NextLevelButton", "Text"), 40, false);

    // The fish of level 1's two objectives, each icon with its count.
    auto* screen = FindAnyComponent<LevelCompletedScreen>(sim().GetEngine().GetScene());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelText->Text(), "Level 1");
    int shown = 0;
    for (const auto& slot : screen->fishSlots) {
        if (!slot.slot->ActiveSelf()) {
            continue;
        }
        ++shown;
        ExpectTextDrawnInPlace(slot.count->gameObject(), 20, true);
        const DrawnFrame with = Draw();
        slot.icon->SetEnabled(false);
        const DrawnFrame without = Draw();
        slot.icon->SetEnabled(true);
        EXPECT_GT(with.CountDifferent(without, 0.05f), 100) << "the fish icon draws";
        EXPECT_EQ(with.CountDifferentOutside(without, RectOf(slot.icon->gameObject()), 0.05f), 0);
    }
    EXPECT_EQ(shown, 2);
}

TEST_F(ScreenRenderTest, HudTextsReadInDarkLettersOnTheirPanels) {
    Run(kQuietLake + std::string("start\ntap 540 960\ntap 540 960\nfish Blue Small 0 3\nwait 1\n"
                                 "click IceCuttingButton\nwait 1.5\n"));
    ExpectTextDrawnInPlace(*Find("SmallObjectivePanel", "Text"), 100, true);
    ExpectTextDrawnInPlace(*Find("IceCuttingTutorialPanel", "Text"), 100, true);
}

TEST_F(ScreenRenderTest, ObjectiveBubbleAndTutorialTextsDrawInPlace) {
    Run("start\nframes 5\n");
    ExpectTextDrawnInPlace(*Find("BigObjectiveBubble", "Text"), 150, true);
    ExpectTextDrawnInPlace(*Find("BigObjectiveBubble", "Footer"), 40, false);
    Run("tap 540 960\nframes 5\n");
    for (const char* part : {"Title", "Steps", "Footer"}) {
        ExpectTextDrawnInPlace(*Find("TutorialPanel", part), 40, std::string(part) != "Footer");
    }
    ExpectTextDrawnInPlace(*Find("TutorialScreen", "WalkCaption"), 40, false);
}

TEST_F(ScreenRenderTest, TheTutorialHandDrawsWhereItIsAndMoves) {
    Run("start\nframes 5\ntap 540 960\nframes 3\n");
    platform::GameObject* hand = Find("TutorialScreen", "Hand");
    ASSERT_NE(hand, nullptr);
    auto* image = hand->GetComponent<platform::Image>();
    const platform::PixelRect early = RectOf(*hand);
    EXPECT_TRUE(RectOf(*Find("TutorialScreen", "WalkArea")).Contains(early.Center()));
    const DrawnFrame with = Draw();
    image->SetEnabled(false);
    const DrawnFrame without = Draw();
    image->SetEnabled(true);
    EXPECT_GT(with.CountDifferent(without, 0.05f), 100) << "the hand draws";
    EXPECT_EQ(with.CountDifferentOutside(without, early, 0.05f), 0) << "where it is";
    Run("wait 3.3\n");
    EXPECT_TRUE(
        RectOf(*Find("HUD", "IceCuttingButton")).Contains(RectOf(*hand).max - glm::vec2(60.0f)))
        << "over the cut button later";
}

TEST_F(ScreenRenderTest, EditorTitlesDrawOffTheirFields) {
    Run("store int DEVELOPER_PARAMETER_EDITOR 1\nstart\nframes 5\nclick ParametersButton\n"
        "frames 5\n");
    auto* list = FindAnyComponent<ScrollList>(sim().GetEngine().GetScene());
    ASSERT_NE(list, nullptr);
    for (const float offset : {0.0f, list->MaxOffset()}) {
        SCOPED_TRACE(offset);
        list->SetOffset(offset);
        Run("frames 2\n");
        int rows = 0;
        for (const platform::Transform* row : list->content->transform().Children()) {
            for (const platform::Transform* part : row->Children()) {
                platform::GameObject& title = part->gameObject();
                if (title.Name() == "Title" &&
                    title.GetComponent<platform::TextLabel>()->Enabled()) {
                    ++rows;
                    ExpectTextDrawnInPlace(title, 40, false);
                }
            }
        }
        EXPECT_GT(rows, 3);
    }
}

}  // namespace
