// The feedback over the game: the words a catch that counts, a fish the objective did not ask for
// and an escape put up, which rise, stand still while paused and are gone after a second; and the
// game plays the same with the feedback as without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sim/scene_lookup.h"
#include "sim_fixture.h"
#include "ui/feedback_words.h"
#include "ui/gauge_feel.h"

namespace {

using nlohmann::ordered_json;

class FeedbackTest : public SimTest {
  protected:
    FeedbackWords* Words() { return FindAnyComponent<FeedbackWords>(sim().GetEngine().GetScene()); }

    // Takes the feedback out of the scene: the words and the gauge's feel.
    void RemoveFeedback() {
        platform::Scene& scene = sim().GetEngine().GetScene();
        ASSERT_NE(Words(), nullptr);
        scene.DestroyImmediate(Words()->gameObject());
        ForEachObject(scene, [&](platform::GameObject& object) {
            if (auto* feel = object.GetComponent<GaugeFeel>()) {
                scene.Destroy(*feel);
            }
        });
        ASSERT_EQ(Run("frames 1\n"), kExitDone);
        ASSERT_EQ(Words(), nullptr);
    }

  public:
    // The three outcomes, each from walking on a quiet lake.
    void CountedCatch() {
        ASSERT_TRUE(CutAndWaitForABite("Blue", "Small"));
        TapGaugeFull();
    }
    void WrongFish() {
        // Only pink fish are near the hole; each bites one time in five, so a few come.
        for (int i = 0; i < 12; ++i) {
            ASSERT_EQ(Run("fish Pink Small " + std::to_string(-1.1f + 0.2f * i) + " 3\n"),
                      kExitDone);
        }
        ASSERT_TRUE(CutAndWaitForABite("Pink", "Small"));
        TapGaugeFull();
    }
    void Escape() {
        ASSERT_TRUE(CutAndWaitForABite("Blue", "Small"));
        // The first tap starts the drain; the gauge empties about a second later.
        ASSERT_EQ(Run("tap 540 960\n"), kExitDone);
        ASSERT_TRUE(StepUntil([&] { return !Dump()["gauge"]["shown"].get<bool>(); }, 3.0f));
    }
};

TEST_F(FeedbackTest, EachOutcomeHasItsWordsWhichRiseStandStillWhilePausedAndGo) {
    struct Case {
        const char* outcome;
        void (FeedbackTest::*play)();
        std::string words;
    };
    const std::vector<Case> cases{{"counted catch", &FeedbackTest::CountedCatch, "+1"},
                                  {"wrong fish", &FeedbackTest::WrongFish, "Not this one!"},
                                  {"escape", &FeedbackTest::Escape, "Got away!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        std::filesystem::remove_all(data.Path() / "save");
        Make();
        ASSERT_EQ(Run(kQuietLake), kExitDone);
        ASSERT_EQ(Run("start\n"), kExitDone);
        DismissBubble();
        ASSERT_TRUE(Words()->Shown().empty());
        (this->*c.play)();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Words()->Shown(), std::vector<std::string>{c.words});

        const FeedbackWords::Slot* slot = nullptr;
        for (const auto& each : Words()->slots) {
            if (each.rect->gameObject().ActiveSelf()) {
                slot = &each;
            }
        }
        ASSERT_NE(slot, nullptr);
        const float risen = slot->rect->AnchoredPosition().y;
        ASSERT_EQ(Run("frames 6\n"), kExitDone);
        const float higher = slot->rect->AnchoredPosition().y;
        EXPECT_GT(higher, risen) << "the words rise";
        const float alpha = slot->label->Color().a;
        ASSERT_EQ(Run("pause\nframes 60\n"), kExitDone);
        EXPECT_EQ(slot->rect->AnchoredPosition().y, higher) << "and stand still while paused";
        EXPECT_EQ(slot->label->Color().a, alpha);
        ASSERT_EQ(Run("pause\nwait 1\n"), kExitDone);
        EXPECT_TRUE(Words()->Shown().empty()) << "gone after a second";
    }
}

TEST_F(FeedbackTest, TheGamePlaysTheSameWithoutTheFeedback) {
    const std::vector<void (FeedbackTest::*)()> plays{
        &FeedbackTest::CountedCatch, &FeedbackTest::WrongFish, &FeedbackTest::Escape};
    for (std::size_t i = 0; i < plays.size(); ++i) {
        SCOPED_TRACE(i);
        ordered_json dumps[2];
        for (int withFeedback = 0; withFeedback < 2; ++withFeedback) {
            std::filesystem::remove_all(data.Path() / "save");
            Make();
            ASSERT_EQ(Run(kQuietLake), kExitDone);
            ASSERT_EQ(Run("start\n"), kExitDone);
            if (withFeedback == 0) {
                RemoveFeedback();
            } else {
                ASSERT_EQ(Run("frames 1\n"), kExitDone);
            }
            DismissBubble();
            (this->*plays[i])();
            ASSERT_EQ(Run("wait 4\n"), kExitDone);
            dumps[withFeedback] = Dump();
        }
        EXPECT_EQ(dumps[0], dumps[1]);
    }
}

}  // namespace
