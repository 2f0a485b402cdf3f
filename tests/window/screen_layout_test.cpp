// The screens' layouts as rectangles (no drawing): at the 1080 x 1920 layout (what a 540 x 960
// or a 1080 x 1920 window shows) and at 1080 x 2400 (a tall 720 x 1600 window), the HUD keeps its
// regions and stays clear of the character, touch targets and texts are large enough, the
// level-completed panel stacks its parts inside itself, and the editor's titles never overlap
// their controls.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/game_object.h"
#include "player/player_controller.h"
#include "render_model/camera.h"
#include "render_model/renderer.h"
#include "sim/scenario_runner.h"
#include "sim/scene_lookup.h"
#include "sim/simulator.h"
#include "support/temp_folder.h"
#include "ui/level_completed_screen.h"
#include "ui/scroll_list.h"
#include "widgets/button.h"
#include "widgets/slider.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"
#include "widgets/toggle.h"
#include "widgets/ui_rect.h"

namespace {

using platform::GameObject;
using platform::PixelRect;

// Least width and height of anything to be pressed, and below it the least font sizes. [Units:
// display units]
constexpr float kTouchTarget = 140.0f;
constexpr float kBodyText = 44.0f;
constexpr float kTitleText = 64.0f;
// The pause button's corner, top-left. [Units: display units]
constexpr float kPauseCorner = 230.0f;

// Rectangles that share more than an edge (within rounding).
bool Overlap(const PixelRect& a, const PixelRect& b) {
    // An edge at 99.5 against one at 100 counts as touching, since 99.5 + 0.5 is not below 100; an
    // edge at 99 counts as overlap.
    constexpr float kRounding = 0.5f;
    return a.min.x + kRounding < b.max.x && b.min.x + kRounding < a.max.x &&
           a.min.y + kRounding < b.max.y && b.min.y + kRounding < a.max.y;
}
// The half unit works the other way here: the inner rectangle may stick out by up to 0.5 on each
// side and still pass.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}
std::string Describe(const PixelRect& r) {
    std::ostringstream out;
    out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return out.str();
}

// Goes ahead of `start`. With the counts and the wander distance at zero, the fish a test places
// by hand is the one it meets, and it stays at its spot.
const std::string kQuiet = "config fishCountInDivision 0 0 0\nconfig fishWanderDistance 0\n";
// Needs a started level with the opening screens tapped away. The loop is centred on the fish at
// (0, 3) with radius 0.8, and the waits give each stage time to finish before the next line.
const std::string kCutAndBite =
    "fish Blue Small 0 3\nwait 1.5\nclick IceCuttingButton\nwait 1.2\n"
    "draw-loop 0 3 0.8 24\nwait 4\n";
// Follows kCutAndBite, or the same steps with another fish. The taps land at the middle of the
// 1080 x 1920 layout, which is also on screen at 1080 x 2400.
const std::string kReelIn =
    "tap 540 960\ntap 540 960\ntap 540 960\ntap 540 960\ntap 540 960\n"
    "tap 540 960\n";

// Runs each test once per screen size, with a fresh simulator and data folder, so values stored by
// one test don't reach the next. A test plays scenario lines with Run, then measures the
// rectangles of whatever is shown at that point. Screen y grows upwards, so "under" means a
// smaller y.
class ScreenLayoutTest : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    void SetUp() override {
        SimOptions options;
        options.dataDir = _data.Path();
        options.screenWidth = GetParam().x;
        options.screenHeight = GetParam().y;
        _sim = std::make_unique<Simulator>(options);
    }
    // Carries on from where the previous call left the simulator, so a test can measure between
    // two stages. A failed assertion here leaves only this method; the test itself goes on to its
    // next line.
    void Run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out;
        std::ostringstream errors;
        ASSERT_EQ(RunScenario(*_sim, in, out, errors), kExitDone) << errors.str();
    }
    platform::Scene& Scene() { return _sim->GetEngine().GetScene(); }
    PixelRect ScreenBox() const { return {{0.0f, 0.0f}, glm::vec2(GetParam())}; }
    // The first object named `name` that is active in the scene.
    GameObject* Shown(const std::string& name) {
        GameObject* found = nullptr;
        ForEachObject(Scene(), [&](GameObject& object) {
            // The walk visits the remaining objects too, so the null check is what keeps the first
            // match.
            if (found == nullptr && object.Name() == name && object.ActiveInHierarchy()) {
                found = &object;
            }
        });
        return found;
    }
    // A missing object is recorded as a failure and gives a default rectangle, so the test can go
    // on and report more. An object that is found must have a UiRect.
    PixelRect RectOf(const std::string& name) {
        GameObject* object = Shown(name);
        EXPECT_NE(object, nullptr) << name << " is not shown";
        return object != nullptr ? object->GetComponent<platform::UiRect>()->ScreenRect()
                                 : PixelRect{};
    }
    // Where the character shows on screen: its body's box through the main camera (the pole it
    // holds, with the line and the fish, reaches out of it).
    PixelRect CharacterBox() {
        auto* character = FindAnyComponent<PlayerController>(Scene());
        const platform::Camera* camera = platform::Camera::Main(Scene());
        EXPECT_TRUE(character != nullptr && camera != nullptr);
        // Starts inside out so that the first corner sets both ends. If it stays that way, Overlap
        // is false against any rectangle on screen, and the expectations on the character and its
        // body are what fail the test.
        PixelRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        if (character == nullptr || camera == nullptr) {
            return box;
        }
        const auto* body = character->gameObject().GetComponent<platform::Renderer>();
        EXPECT_NE(body, nullptr);
        if (body != nullptr) {
            const platform::Bounds bounds = body->WorldBounds();
            // All eight corners are projected, since under perspective any of them may be the
            // outermost on screen. Bits 0, 1 and 2 choose max or min in x, y and z.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 point{corner & 1 ? bounds.max.x : bounds.min.x,
                                      corner & 2 ? bounds.max.y : bounds.min.y,
                                      corner & 4 ? bounds.max.z : bounds.min.z};
                const glm::vec2 at(camera->WorldToScreenPoint(point));
                box.min = glm::min(box.min, at);
                box.max = glm::max(box.max, at);
            }
        }
        return box;
    }
    // Every text shown under `root`, with its size.
    std::vector<const platform::TextLabel*> TextsUnder(const std::string& root) {
        std::vector<const platform::TextLabel*> texts;
        // A root that isn't shown gives an empty list rather than a failure here; ExpectReadable
        // turns that into one.
        if (GameObject* object = Shown(root)) {
            for (const auto* label : object->GetComponentsInChildren<platform::TextLabel>()) {
                if (!label->PlainText().empty()) {
                    texts.push_back(label);
                }
            }
        }
        return texts;
    }
    void ExpectReadable(const std::string& root) {
        const auto texts = TextsUnder(root);
        // Without this, a missing or blank panel would pass, as the loop below would have nothing
        // to check.
        EXPECT_FALSE(texts.empty()) << root;
        for (const auto* label : texts) {
            // The object's name decides the limit: a label on an object called "Title" needs 64,
            // any other 44.
            const float least = label->gameObject().Name() == "Title" ? kTitleText : kBodyText;
            EXPECT_GE(label->FontSize(), least) << root << ": \"" << label->PlainText() << "\"";
        }
    }
    void ExpectClear(const std::string& name, const PixelRect& box) {
        const PixelRect rect = RectOf(name);
        EXPECT_FALSE(Overlap(rect, box))
            << name << " " << Describe(rect) << " covers the character " << Describe(box);
    }
    // Checks size and place together: a large button partly off the screen fails as well.
    void ExpectTouchTarget(const std::string& name) {
        const PixelRect rect = RectOf(name);
        EXPECT_GE(rect.Width(), kTouchTarget) << name;
        EXPECT_GE(rect.Height(), kTouchTarget) << name;
        EXPECT_TRUE(Inside(rect, ScreenBox())) << name << " " << Describe(rect);
    }
    void ExpectOutOfThePauseCorner(const std::string& name) {
        // Measured down from the top edge, so it follows the screen's height: y runs from 1690 to
        // 1920 on the shorter layout and from 2170 to 2400 on the taller one.
        const PixelRect corner{{0.0f, ScreenBox().max.y - kPauseCorner},
                               {kPauseCorner, ScreenBox().max.y}};
        EXPECT_FALSE(Overlap(RectOf(name), corner)) << name;
    }

    Simulator& sim() { return *_sim; }

  private:
    // Declared before the simulator so that it is destroyed after it: the folder outlives the
    // simulator that was given its path.
    TempFolder _data;
    std::unique_ptr<Simulator> _sim;
};

TEST_P(ScreenLayoutTest, WalkingHudKeepsItsRegionsAndClearsTheCharacter) {
    // The first tap closes the objective bubble and the second the tutorial, which leaves the
    // walking HUD.
    Run(kQuiet + "start\ntap 540 960\ntap 540 960\nwait 2\n");
    const PixelRect objective = RectOf("SmallObjectivePanel");
    // Leaves 230 units free on both sides of the 1080 wide layout, as 1080 - 850 = 230.
    EXPECT_GE(objective.min.x, 230.0f);
    EXPECT_LE(objective.max.x, 850.0f);
    EXPECT_GE(objective.min.y, ScreenBox().max.y - 300.0f) << "at the top";
    ExpectTouchTarget("IceCuttingButton");
    EXPECT_FALSE(Overlap(RectOf("IceCuttingButton"), RectOf("Joystick")))
        << "a press on the cut button must not move the character";
    const PixelRect character = CharacterBox();
    for (const char* name : {"SmallObjectivePanel", "IceCuttingButton"}) {
        ExpectClear(name, character);
        ExpectOutOfThePauseCorner(name);
    }
    ExpectReadable("SmallObjectivePanel");
    ExpectReadable("IceCuttingButton");
}

TEST_P(ScreenLayoutTest, CuttingHintSitsUnderTheObjectiveAndAboveTheIceDrawnOn) {
    Run(kQuiet +
        "start\ntap 540 960\ntap 540 960\nfish Blue Small 0 3\nwait 1.5\n"
        "click IceCuttingButton\nwait 1.5\n");
    const PixelRect hint = RectOf("IceCuttingTutorialPanel");
    EXPECT_LT(hint.max.y, RectOf("SmallObjectivePanel").min.y);
    EXPECT_FALSE(Overlap(hint, RectOf("ContinueFishingButton")));
    ExpectTouchTarget("ContinueFishingButton");
    const PixelRect close = RectOf("ContinueFishingButton");
    EXPECT_GE(close.min.x, 850.0f) << "top-right";
    EXPECT_GE(close.min.y, ScreenBox().max.y - kPauseCorner);
    // The loop the player draws around the fish (world (0, 3), 0.8 wide) lies under the hint.
    const platform::Camera* camera = platform::Camera::Main(Scene());
    ASSERT_NE(camera, nullptr);
    // The far, near, right and left points of the loop on the ice: 3 + 0.8 and 3 - 0.8 in z, then
    // 0.8 to each side in x.
    for (const glm::vec3 edge : {glm::vec3(0.0f, 0.0f, 3.8f), glm::vec3(0.0f, 0.0f, 2.2f),
                                 glm::vec3(0.8f, 0.0f, 3.0f), glm::vec3(-0.8f, 0.0f, 3.0f)}) {
        const glm::vec2 at(camera->WorldToScreenPoint(edge));
        EXPECT_FALSE(hint.Contains(at)) << "loop point " << at.x << ", " << at.y;
    }
    ExpectClear("IceCuttingTutorialPanel", CharacterBox());
    ExpectReadable("IceCuttingTutorialPanel");
}

TEST_P(ScreenLayoutTest, GaugeWhileFishingAndSubLevelRowAfterTheCatchClearTheCharacter) {
    Run(kQuiet + "start\ntap 540 960\ntap 540 960\n" + kCutAndBite);
    ExpectClear("CatchingFishProgress", CharacterBox());
    EXPECT_TRUE(Inside(RectOf("CatchingFishProgress"), ScreenBox()));
    // Plays on from the bite above. The wait has to end while the row is up, so a change to how
    // long the row shows or when it appears may need a new wait here.
    Run(kReelIn + "wait 1.6\n");
    ASSERT_NE(Shown("SublevelsProgressPanel"), nullptr) << "the sub-level's row is up";
    const PixelRect row = RectOf("SublevelsProgressPanel");
    ExpectClear("SublevelsProgressPanel", CharacterBox());
    EXPECT_LT(row.max.y, RectOf("SmallObjectivePanel").min.y) << "under the objective panel";
    // The limit grows with the height: 0.62 * 1920 + 100 = 1290.4 on the shorter layout and 1588
    // on the taller one.
    EXPECT_GT(row.min.y, ScreenBox().max.y * 0.62f + 100.0f)
        << "above the band of the floating words";
    GameObject* panel = Shown("SublevelsProgressPanel");
    for (const platform::Transform* mark : panel->transform().Children()) {
        const PixelRect box = mark->gameObject().GetComponent<platform::UiRect>()->ScreenRect();
        EXPECT_GE(box.Width(), kTouchTarget);
        EXPECT_GE(box.Height(), kTouchTarget);
    }
}

TEST_P(ScreenLayoutTest, ObjectiveBubbleAndTutorialAreReadableAndLeaveTheHandItsWay) {
    // Stops before any tap, because the first tap replaces the bubble with the tutorial that the
    // second half measures.
    Run("start\nframes 5\n");
    ExpectReadable("BigObjectiveBubble");
    EXPECT_TRUE(Inside(RectOf("BigObjectiveBubble"), ScreenBox()));
    Run("tap 540 960\nframes 5\n");
    ExpectReadable("TutorialScreen");
    const PixelRect panel = RectOf("TutorialPanel");
    EXPECT_TRUE(Inside(panel, ScreenBox()));
    EXPECT_LT(panel.max.y, RectOf("SmallObjectivePanel").min.y);
    // The hand drags where the joystick works and taps the cut button: the panel covers neither.
    const PixelRect walk = RectOf("WalkArea");
    const PixelRect joystick = RectOf("Joystick");
    // Compared exactly, with no rounding allowance: the area the hand shows must be the very
    // rectangle the joystick answers to.
    EXPECT_EQ(walk.min, joystick.min);
    EXPECT_EQ(walk.max, joystick.max);
    EXPECT_FALSE(Overlap(panel, walk));
    EXPECT_FALSE(Overlap(panel, RectOf("IceCuttingButton")));
    EXPECT_FALSE(Overlap(RectOf("WalkCaption"), walk));
}

TEST_P(ScreenLayoutTest, LevelCompletedPanelStacksItsPartsInsideItself) {
    // The last sub-level of level 2 (one big blue fish).
    Run("store int CURRENT_LEVEL 1\nstore int CURRENT_SUB_LEVEL 2\n" + kQuiet +
        "start\ntap 540 960\n" +
        "fish Blue Big 0 3\nwait 1.5\nclick IceCuttingButton\nwait 1.2\n"
        "draw-loop 0 3 0.8 24\nwait 4\n" +
        kReelIn + kReelIn + "wait 5\n");
    ASSERT_NE(Shown("LevelCompletedScreen"), nullptr);
    auto* screen = FindAnyComponent<LevelCompletedScreen>(Scene());
    ASSERT_NE(screen, nullptr);
    // The stored level counts from zero, so the 1 stored above shows as "Level 2".
    EXPECT_EQ(screen->levelText->Text(), "Level 2");
    EXPECT_EQ(screen->caughtText->Text(), "Fish caught: 6");

    const PixelRect panel = RectOf("LevelCompletedPanel");
    EXPECT_TRUE(Inside(panel, ScreenBox()));
    std::vector<PixelRect> stack;
    for (const char* part : {"Title", "Level", "FishRow", "Caught", "NextLevelButton"}) {
        // Looks only among the panel's direct children. RectOf would take the first shown object
        // of that name in the whole scene, and a name like "Title" is used on other screens too.
        GameObject* object = nullptr;
        for (const platform::Transform* child :
             Shown("LevelCompletedPanel")->transform().Children()) {
            if (child->gameObject().Name() == part) {
                object = &child->gameObject();
            }
        }
        ASSERT_NE(object, nullptr) << part;
        const PixelRect rect = object->GetComponent<platform::UiRect>()->ScreenRect();
        EXPECT_TRUE(Inside(rect, panel)) << part << " " << Describe(rect);
        if (!stack.empty()) {
            // The names are listed from top to bottom, so each part's top edge must be no higher
            // than the bottom edge of the part before it; touching is allowed.
            EXPECT_LE(rect.max.y, stack.back().min.y) << part << " comes under the part above";
        }
        stack.push_back(rect);
    }
    int slots = 0;
    for (const auto& slot : screen->fishSlots) {
        // Slots without an objective stay inactive, so they are neither counted nor measured.
        if (slot.slot->ActiveInHierarchy()) {
            ++slots;
            EXPECT_TRUE(Inside(slot.slot->GetComponent<platform::UiRect>()->ScreenRect(), panel));
        }
    }
    EXPECT_EQ(slots, 3) << "the level's three objectives";
    ExpectTouchTarget("NextLevelButton");
    ExpectReadable("LevelCompletedPanel");
}

TEST_P(ScreenLayoutTest, EditorTitlesNeverOverlapTheirControlsAndTheListScrollsToTheLast) {
    // The value is stored ahead of `start` so that it is in place when the level opens with its
    // ParametersButton.
    Run("store int DEVELOPER_PARAMETER_EDITOR 1\nstart\nframes 2\n");
    ExpectTouchTarget("ParametersButton");
    ExpectOutOfThePauseCorner("ParametersButton");
    Run("click ParametersButton\nframes 3\n");
    ExpectTouchTarget("CloseParametersButton");
    ExpectTouchTarget("RestartLevelButton");
    auto* list = FindAnyComponent<ScrollList>(Scene());
    ASSERT_NE(list, nullptr);
    const PixelRect viewport = list->Rect()->ScreenRect();
    EXPECT_FALSE(Overlap(viewport, RectOf("CloseParametersButton")));

    // Measures the rows in view at the moment of the call and returns how many there were, so it
    // serves both before and after scrolling. The viewport is read once, as only the content
    // moves.
    auto checkRowsInView = [&] {
        int rows = 0;
        for (const platform::Transform* row : list->content->transform().Children()) {
            const platform::TextLabel* title = nullptr;
            for (const platform::Transform* part : row->Children()) {
                if (part->gameObject().Name() == "Title") {
                    title = part->gameObject().GetComponent<platform::TextLabel>();
                }
            }
            // The list disables the title of a row outside the view, so such a row is skipped here
            // rather than failed.
            if (title == nullptr || !title->Enabled()) {
                continue;
            }
            ++rows;
            SCOPED_TRACE(title->Text() + " in view " + Describe(viewport));
            EXPECT_GE(title->FontSize(), kBodyText);
            const PixelRect titleBox = title->Rect()->ScreenRect();
            EXPECT_TRUE(Inside(titleBox, viewport));
            for (const platform::Transform* child : row->Children()) {
                const GameObject& part = child->gameObject();
                // Compares addresses, not names, so only the title itself is left out of the
                // overlap check.
                if (&part == &title->gameObject()) {
                    continue;
                }
                const PixelRect box = part.GetComponent<platform::UiRect>()->ScreenRect();
                EXPECT_FALSE(Overlap(titleBox, box))
                    << part.Name() << " " << Describe(box) << " title " << Describe(titleBox);
                EXPECT_TRUE(Inside(box, viewport)) << part.Name();
                // A title in view with a disabled field beside it would show a row by halves, so
                // the whole row must be enabled together.
                for (const auto* widget : part.GetComponents<platform::UiWidget>()) {
                    EXPECT_TRUE(widget->Enabled()) << part.Name() << " of a row in view";
                }
                // Fields that take input are held to 100 in height, less than the 140 asked of
                // buttons elsewhere.
                if (part.GetComponent<platform::TextInput>() != nullptr ||
                    part.GetComponent<platform::Slider>() != nullptr ||
                    part.GetComponent<platform::Toggle>() != nullptr) {
                    EXPECT_GE(box.Height(), 100.0f) << part.Name();
                }
            }
        }
        return rows;
    };
    // Also guards against a list that hides all its rows, where the checks inside would pass with
    // nothing to look at.
    EXPECT_GT(checkRowsInView(), 3);
    const platform::Transform& rows = list->content->transform();
    // Needs at least one row, since the index is the count less one. The label is kept across the
    // scroll below, so the same one is checked before and after.
    const auto* last = rows.GetChild(rows.ChildCount() - 1)
                           .gameObject()
                           .GetComponentInChildren<platform::TextLabel>();
    ASSERT_NE(last, nullptr);
    // When all rows fit, the greatest offset is 0 and the last row is in view from the start, so
    // there is nothing to expect here.
    if (list->MaxOffset() > 0.0f) {
        EXPECT_FALSE(last->Enabled()) << "below the view";
    }
    // The frames run next let the list apply the new offset; checking the label before them could
    // still see the old state.
    list->SetOffset(list->MaxOffset());
    Run("frames 2\n");
    EXPECT_TRUE(last->Enabled()) << "scrolled into view";
    EXPECT_GT(checkRowsInView(), 3);
}

// Gives test names such as "1080x1920". GoogleTest accepts only letters, digits and underscores
// there, and the names must differ between sizes.
std::string SizeName(const ::testing::TestParamInfo<glm::ivec2>& info) {
    return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
}

// Both sizes are 1080 wide, so the fixed x limits in the tests hold for both; limits in y are
// taken from the screen's height. A size of another width would need those x limits reworked.
INSTANTIATE_TEST_SUITE_P(Layouts, ScreenLayoutTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1080, 2400)),
                         SizeName);

}  // namespace
