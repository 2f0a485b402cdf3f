// The service layer's progression outbox: events in order, kept across a restart.
#include "services/veloxa.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "support/temp_folder.h"

namespace {

// Records progression events through Veloxa::Instance() and reads them back from its outbox, with
// an engine alive at each call. The engine decides which outbox is seen: a new one starts empty
// unless it is given a save file that already holds events. This helper returns an owned engine on
// a chosen file, so a test can end one and start another.
std::unique_ptr<platform::Engine> EngineOn(const std::filesystem::path& saveFile) {
    platform::EngineOptions options;
    options.saveFile = saveFile;
    return std::make_unique<platform::Engine>(std::move(options));
}

TEST(VeloxaTest, EventsAreRecordedInOrderWithTheirFields) {
    platform::Engine engine;
    Veloxa::Instance().TrackProgressionEvent(ProgressionStatus::Start, "0-0");
    Veloxa::Instance().TrackProgressionEvent(ProgressionStatus::Complete, "0-0", 5);
    const auto outbox = Veloxa::Instance().Outbox();
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0].status, ProgressionStatus::Start);
    EXPECT_EQ(outbox[0].progression, "0-0");
    // The first call passed no score, which must read as 0.
    EXPECT_EQ(outbox[0].score, 0);
    EXPECT_EQ(outbox[1].status, ProgressionStatus::Complete);
    EXPECT_EQ(outbox[1].score, 5);
    EXPECT_LT(outbox[0].sequence, outbox[1].sequence);
    EXPECT_GT(outbox[0].recordedAtMs, 0);
}

TEST(VeloxaTest, OutboxSurvivesARestart) {
    TempFolder folder;
    const auto saveFile = folder.Path() / "save.db";
    {
        auto engine = EngineOn(saveFile);
        Veloxa::Instance().TrackProgressionEvent(ProgressionStatus::Start, "1-2");
    }
    auto engine = EngineOn(saveFile);
    Veloxa::Instance().TrackProgressionEvent(ProgressionStatus::Start, "1-2");
    const auto outbox = Veloxa::Instance().Outbox();
    // The same event is recorded twice on purpose: equal events must stay separate entries, not be
    // merged.
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0].progression, "1-2");
    EXPECT_EQ(outbox[1].progression, "1-2");
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST(VeloxaTest, EachEngineHasItsOwnLayer) {
    {
        platform::Engine engine;
        Veloxa::Instance().TrackProgressionEvent(ProgressionStatus::Fail, "3-1");
    }
    platform::Engine engine;
    EXPECT_TRUE(Veloxa::Instance().Outbox().empty());
}

}  // namespace
