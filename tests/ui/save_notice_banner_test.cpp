// The save notice banner as the game scene builds it: each problem of the save file up for four
// seconds of real time, one after another and each once, in the player's words, letting presses
// through to what lies below.
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene/game_scene_parts.h"
#include "scene/ui_layout.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "ui/save_notice_banner.h"
#include "widgets/button.h"
#include "widgets/ui_rect.h"

namespace {

using platform::SaveNotice;
using platform::SaveProblem;

class SaveNoticeBannerTest : public EngineTest {
  protected:
    // The engine made again on a save file in the test's folder.
    void UseSaveFile(const std::filesystem::path& file) {
        engine.reset();
        platform::EngineOptions options;
        options.saveFile = file;
        engine = std::make_unique<platform::Engine>(options);
    }
    // The banner as the game scene has it, over a button "Below" of the same place.
    void Build() {
        engine->RegisterScene(0, [this](platform::Scene& scene) {
            platform::GameObject& below = scene_ui::Stretch(scene, "Below");
            below.AddComponent<platform::Button>().OnClick.Subscribe([this] { ++clicks; });
            banner = &AddSaveNoticeBanner(scene);
        });
        engine->LoadSceneImmediately(0);
    }
    bool Up() const { return banner->panel->ActiveSelf(); }
    std::string Text() const { return banner->text->Text(); }
    platform::SaveNotices& Notices() { return engine->Database().Notices(); }

    SaveNoticeBanner* banner = nullptr;
    int clicks = 0;
};

TEST_F(SaveNoticeBannerTest, ADamagedSaveIsToldAtTheStartForFourSeconds) {
    TempFolder folder;
    std::ofstream(folder.Path() / "save.db") << "not a save";
    UseSaveFile(folder.Path() / "save.db");
    Build();
    EXPECT_FALSE(Up());  // hidden when created

    Step();
    ASSERT_TRUE(Up());
    const auto keptAs = Notices().All().at(0).keptAs.filename().string();
    EXPECT_THAT(keptAs, testing::StartsWith("save.db.damaged-"));
    EXPECT_EQ(Text(),
              "Your save was damaged; it was kept as " + keptAs + " and a new game started");
    StepSeconds(3.9f);
    EXPECT_TRUE(Up());
    StepSeconds(0.1f);
    EXPECT_FALSE(Up());
}

TEST_F(SaveNoticeBannerTest, NoticesComeOneAfterAnotherAndEachOnlyOnce) {
    Build();
    Notices().Post({SaveProblem::PlayingFromCopy, "save.db", {}, "cannot be written"});
    Notices().Post({SaveProblem::SavingFailed, "save.db", {}, "disk full"});
    Step();
    EXPECT_EQ(Text(), "Your save can't be written; progress won't be saved this session");
    StepSeconds(4.0f);
    ASSERT_TRUE(Up());
    EXPECT_EQ(Text(), "Progress can't be saved right now");
    StepSeconds(4.0f);
    EXPECT_FALSE(Up());

    // The next level's scene has a banner of its own; the notices were told already.
    engine->LoadSceneImmediately(0);
    Step(10);
    EXPECT_FALSE(Up());
    Notices().Post({SaveProblem::SavingFailed, "save.db", {}, "disk full again"});
    Step();
    EXPECT_TRUE(Up());
}

TEST_F(SaveNoticeBannerTest, EachProblemHasItsOwnWords) {
    const struct {
        SaveProblem problem;
        const char* text;
    } kCases[] = {
        {SaveProblem::MovedAside,
         "Your save was damaged; it was kept as save.db.damaged-1 and a new game started"},
        {SaveProblem::PlayingFromCopy,
         "Your save can't be written; progress won't be saved this session"},
        {SaveProblem::StartedInMemory,
         "Your save can't be used; a new game started and progress won't be saved"},
        {SaveProblem::SavingFailed, "Progress can't be saved right now"},
    };
    for (const auto& c : kCases) {
        const SaveNotice notice{c.problem, "/saves/save.db", "/saves/save.db.damaged-1", ""};
        EXPECT_EQ(SaveNoticeBanner::TextFor(notice), c.text);
    }
}

// The notice neither catches presses nor waits for game time: a paused game still sees it go.
TEST_F(SaveNoticeBannerTest, PressesPassThroughAndPausedTimeDoesNotHoldIt) {
    Build();
    Notices().Post({SaveProblem::SavingFailed, "save.db", {}, "disk full"});
    Step();
    ASSERT_TRUE(Up());
    const glm::vec2 middle = banner->panel->GetComponent<platform::UiRect>()->ScreenRect().Center();
    engine->GetInput().QueuePointerDown(0, middle);
    Step();
    engine->GetInput().QueuePointerUp(0, middle);
    Step();
    EXPECT_EQ(clicks, 1);

    engine->Clock().SetTimeScale(0.0f);
    const double end = engine->Clock().UnscaledTime() + SaveNoticeBanner::kShowSeconds;
    while (engine->Clock().UnscaledTime() < end) {
        Step();
    }
    EXPECT_FALSE(Up());
}

}  // namespace
