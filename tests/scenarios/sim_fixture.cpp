#include "sim_fixture.h"

#include "render_model/camera.h"

namespace {

// Radius and points of the loops the tests draw. [Units: world units]
constexpr float kLoopRadius = 0.8f;
constexpr int kLoopPoints = 24;
// Longest wait for a bite. [Units: seconds]
constexpr float kBiteWait = 8.0f;
// Pause between taps on the gauge. [Units: seconds]
constexpr float kTapPause = 0.1f;

}  // namespace

Simulator& SimTest::Make(std::optional<std::filesystem::path> content) {
    SimOptions options;
    options.dataDir = data.Path() / "save";
    options.contentDir = content.value_or(AuthoredContent());
    _sim.reset();  // one engine at a time
    _sim = std::make_unique<Simulator>(options);
    return *_sim;
}

int SimTest::Run(const std::string& lines) {
    std::istringstream in(lines);
    return RunScenario(*_sim, in, out, errors);
}

void SimTest::DismissBubble() {
    ASSERT_TRUE(Dump()["panels"]["BigObjectiveBubble"]) << "no bubble to dismiss";
    ASSERT_EQ(Run("tap 540 960\nframes 1\n"), kExitDone) << errors.str();
    if (Dump()["screens"]["TutorialScreen"]) {
        ASSERT_EQ(Run("tap 540 960\n"), kExitDone) << errors.str();
    }
    ASSERT_TRUE(Dump()["buttons"]["iceCutting"]) << "not walking after the bubble";
}

bool SimTest::CutAndWaitForABite(const std::string& color, const std::string& size) {
    std::ostringstream lines;
    lines << "fish " << color << " " << size << " " << kFishX << " " << kFishZ << "\n"
          << "wait 1.5\n"  // the fish starts swimming after its first physics step
          << "click IceCuttingButton\n"
          << "wait 1.2\n"  // the camera blends to the cutting view
          << "draw-loop " << kFishX << " " << kFishZ << " " << kLoopRadius << " " << kLoopPoints
          << "\n";
    EXPECT_EQ(Run(lines.str()), kExitDone) << errors.str();
    EXPECT_TRUE(Dump()["isFishing"]) << "the loop made no hole";
    return StepUntil([&] { return Dump()["gauge"]["shown"].get<bool>(); }, kBiteWait);
}

void SimTest::TapGaugeFull() {
    for (int tap = 0; tap < 30 && Dump()["gauge"]["shown"]; ++tap) {
        sim().Tap({540.0f, 960.0f});
        sim().Wait(kTapPause);
    }
    EXPECT_FALSE(Dump()["gauge"]["shown"]) << "the gauge never filled";
}

bool SimTest::StepUntil(const std::function<bool()>& done, float seconds) {
    const double end = sim().GetEngine().Clock().Time() + seconds;
    while (!done()) {
        if (sim().GetEngine().Clock().Time() >= end) {
            return false;
        }
        sim().Frames(1);
    }
    return true;
}
