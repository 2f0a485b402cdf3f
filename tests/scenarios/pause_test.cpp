// The pause panel in the game: the game stands still under it and goes on exactly where it
// stopped; Escape (the simulator's Back) closes the editor's list first, else opens and closes
// the panel; going to the background only opens it; presses on the panel never reach the game;
// its switches go through their facades into the save; restart and quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/audio.h"
#include "audio/haptics.h"
#include "engine/engine.h"
#include "sim/scene_lookup.h"
#include "sim_fixture.h"
#include "ui/pause_menu.h"
#include "ui/pause_switch.h"
#include "widgets/image.h"
#include "widgets/text_label.h"

namespace {

// A hole cut around a fish in front of the character, up to the moment the fish bites.
const std::string kToTheBite = std::string(
                                   "config fishCountInDivision 0 0 0\n"
                                   "config fishWanderDistance 0\n"
                                   "start\n"
                                   "tap 540 960\n"
                                   "tap 540 960\n"
                                   "fish Blue Small 0 3\n"
                                   "wait 1.5\n"
                                   "click IceCuttingButton\n"
                                   "wait 1.2\n"
                                   "draw-loop 0 3 0.8 24\n") +
                               "wait 3.2\n";
// Taps the gauge full and waits through the cheer, the fireworks and the next bubble.
const std::string kTapsAndTheCelebration =
    "tap 540 960\ntap 540 960\ntap 540 960\ntap 540 960\ntap 540 960\ntap 540 960\n"
    "wait 0.7\n";

class PauseTest : public SimTest {
  protected:
    PauseMenu& Menu() {
        auto menu = PauseMenu::Instance();
        EXPECT_TRUE(menu) << "the scene has a pause menu";
        return *menu;
    }
    bool PanelShown() {
        return Menu().IsOpen() && Menu().panel->ActiveInHierarchy() && sim().Paused();
    }
    // Pauses for `frames` frames, checking that the state stays as it was, and resumes.
    void PauseFor(int frames) {
        const auto before = Dump();
        ASSERT_EQ(Run("pause\n"), kExitDone) << errors.str();
        ASSERT_TRUE(PanelShown());
        for (int i = 0; i < frames; i += 25) {
            ASSERT_EQ(Run("frames 25\n"), kExitDone) << errors.str();
            ASSERT_EQ(Dump(), before) << "after " << i + 25 << " paused frames";
        }
        ASSERT_EQ(Run("pause\n"), kExitDone) << errors.str();
        ASSERT_FALSE(PanelShown());
    }
};

TEST_F(PauseTest, ThePausedGameGoesOnExactlyWhereItStopped) {
    // One attempt played twice: straight through, and paused at the bite (the fish's routine, its
    // tween to the hook and the gauge under way) and in the celebration (delayed calls due).
    Make();
    ASSERT_EQ(Run(kToTheBite), kExitDone) << errors.str();
    ASSERT_TRUE(Dump()["gauge"]["shown"]) << "the fish has bitten";
    PauseFor(150);
    ASSERT_EQ(Run(kTapsAndTheCelebration), kExitDone) << errors.str();
    PauseFor(100);
    ASSERT_EQ(Run("wait 3\n"), kExitDone) << errors.str();
    const auto paused = Dump();
    ASSERT_EQ(paused["subLevel"], 1) << "the catch met the first objective";

    // The same attempt on a fresh save.
    std::filesystem::remove_all(data.Path() / "save");
    Make();
    ASSERT_EQ(Run(kToTheBite + kTapsAndTheCelebration + "wait 3\n"), kExitDone) << errors.str();
    EXPECT_EQ(Dump(), paused);
}

TEST_F(PauseTest, WaitingForGameTimeWhilePausedIsRefused) {
    Make();
    ASSERT_EQ(Run("start\npause\n"), kExitDone);
    EXPECT_EQ(Run("wait 1\n"), kExitBadInput);
    EXPECT_NE(errors.str().find("paused"), std::string::npos) << errors.str();
}

TEST_F(PauseTest, BackClosesTheEditorsListFirstThenOpensAndClosesThePanel) {
    Make();
    ASSERT_EQ(Run("store int DEVELOPER_PARAMETER_EDITOR 1\nstart\nframes 5\n"
                  "click ParametersButton\nframes 2\n"),
              kExitDone)
        << errors.str();
    ASSERT_TRUE(sim().ParameterEditorListOpen());
    sim().Back();
    EXPECT_FALSE(sim().ParameterEditorListOpen());
    EXPECT_FALSE(PanelShown()) << "the list closed, nothing else";
    sim().Back();
    EXPECT_TRUE(PanelShown());
    sim().Back();
    EXPECT_FALSE(PanelShown());
}

TEST_F(PauseTest, TheBackgroundOnlyOpensThePanel) {
    Make();
    ASSERT_EQ(Run("start\npause open\n"), kExitDone) << errors.str();
    EXPECT_TRUE(PanelShown());
    ASSERT_EQ(Run("pause open\nframes 2\n"), kExitDone) << errors.str();
    EXPECT_TRUE(PanelShown()) << "an open panel stays open";
}

TEST_F(PauseTest, ThePauseButtonOpensItAndResumeClosesIt) {
    Make();
    ASSERT_EQ(Run("start\nframes 2\nclick PauseButton\n"), kExitDone) << errors.str();
    EXPECT_TRUE(PanelShown());
    const double time = sim().GetEngine().Clock().Time();
    ASSERT_EQ(Run("frames 10\nclick ResumeButton\n"), kExitDone) << errors.str();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(sim().GetEngine().Clock().Time(), time) << "the clicks' frames were paused";
    ASSERT_EQ(Run("frames 1\n"), kExitDone);
    EXPECT_GT(sim().GetEngine().Clock().Time(), time);
}

TEST_F(PauseTest, PressesOnThePanelNeverReachTheGame) {
    // Taps on the dim layer while the gauge is shown: the paused game's gauge hears none, and
    // after the pause it drains as it did.
    Make();
    ASSERT_EQ(Run(kToTheBite), kExitDone) << errors.str();
    ASSERT_TRUE(Dump()["gauge"]["shown"]);
    const auto before = Dump();
    ASSERT_EQ(Run("pause\ntap 540 100\ntap 540 100\ntap 40 960\nframes 3\n"), kExitDone);
    EXPECT_EQ(Dump(), before);
    ASSERT_EQ(Run("pause\ntap 540 960\n"), kExitDone);
    EXPECT_GT(Dump()["gauge"]["fill"].get<double>(), before["gauge"]["fill"].get<double>())
        << "a tap after the pause reaches the gauge";
}

TEST_F(PauseTest, EachSwitchGoesThroughItsFacadeIntoTheSave) {
    struct Case {
        const char* button;
        const char* key;
        platform::SoundSwitch which;
    };
    const Case cases[] = {{"SoundSwitch", "SOUND_ON", platform::SoundSwitch::Sound},
                          {"MusicSwitch", "MUSIC_ON", platform::SoundSwitch::Music},
                          {"VibrationSwitch", "VIBRATION_ON", platform::SoundSwitch::Vibration}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::filesystem::remove_all(data.Path() / "save");
        Make();
        ASSERT_EQ(Run("start\npause\n"), kExitDone) << errors.str();
        platform::Engine& engine = sim().GetEngine();
        auto facadeOn = [&] {
            platform::Engine& current = sim().GetEngine();  // the run's of the moment
            switch (c.which) {
                case platform::SoundSwitch::Sound:
                    return current.Service<platform::Audio>().SoundOn();
                case platform::SoundSwitch::Music:
                    return current.Service<platform::Audio>().MusicOn();
                case platform::SoundSwitch::Vibration:
                    return current.Service<platform::Haptics>().VibrationOn();
            }
            return true;
        };
        PauseSwitch* toggle = nullptr;
        ForEachObject(engine.GetScene(), [&](platform::GameObject& object) {
            if (object.Name() == c.button) {
                toggle = object.GetComponent<PauseSwitch>();
            }
        });
        ASSERT_NE(toggle, nullptr);
        EXPECT_FALSE(engine.Store().HasKey(c.key)) << "nothing written before a change";
        EXPECT_EQ(toggle->text->Text(), SwitchText(c.which, true));

        ASSERT_EQ(Run(std::string("click ") + c.button + "\n"), kExitDone) << errors.str();
        EXPECT_FALSE(facadeOn());
        EXPECT_EQ(engine.Store().GetInt(c.key, -1), 0);
        EXPECT_EQ(toggle->text->Text(), SwitchText(c.which, false));
        EXPECT_EQ(toggle->icon->Sprite(), LookOf(c.which).iconOff);
        for (const Case& other : cases) {
            if (other.key != c.key) {
                EXPECT_FALSE(engine.Store().HasKey(other.key)) << "the other switches stay";
            }
        }

        // Kept in the save: a new run on it opens the panel showing the switch off.
        Make();
        ASSERT_EQ(Run("start\npause\n"), kExitDone) << errors.str();
        EXPECT_FALSE(facadeOn());
        ASSERT_EQ(Run(std::string("click ") + c.button + "\n"), kExitDone) << errors.str();
        EXPECT_TRUE(facadeOn());
        EXPECT_EQ(sim().GetEngine().Store().GetInt(c.key, -1), 1);
    }
}

TEST_F(PauseTest, RestartLevelStartsTheLevelAfreshAndUnpaused) {
    Make();
    ASSERT_EQ(Run("start\n"), kExitDone);
    DismissBubble();
    ASSERT_EQ(Run("joystick 0 1\nwait 1\njoystick 0 0\nclick PauseButton\nclick RestartButton\n"
                  "frames 2\n"),
              kExitDone)
        << errors.str();
    EXPECT_FALSE(sim().Paused());
    EXPECT_FALSE(Menu().IsOpen());
    const auto dump = Dump();
    EXPECT_TRUE(dump["panels"]["BigObjectiveBubble"]) << "the level's start";
    EXPECT_NEAR(dump["player"]["position"][2].get<double>(), 0.0, 1e-3) << "back at the start";
}

TEST_F(PauseTest, QuitAsksTheProgramToEndTheGame) {
    Make();
    int asked = 0;
    const platform::Connection quit = PauseMenu::OnQuit.Connect([&asked] { ++asked; });
    ASSERT_EQ(Run("start\npause\nclick QuitButton\n"), kExitDone) << errors.str();
    EXPECT_EQ(asked, 1);
}

}  // namespace
