// The analytics and advertising service layer the game reports to. Every progression event is
// appended to an outbox table of the save database, so reports survive a restart until a sender
// takes them; this build has no network sender, and tools and tests read the outbox.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class SqliteDatabase;
}  // namespace platform

enum class ProgressionStatus : std::int32_t {
    Undefined = 0,
    Start = 1,
    Complete = 2,
    Fail = 3,
};

// One recorded progression event.
struct ProgressionEvent {
    std::int64_t sequence = 0;  // order of recording, growing; 0 when kept in memory only
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::string progression;  // the level identifier, as reported
    std::int32_t score = 0;
    std::int64_t recordedAtMs = 0;  // wall-clock time, milliseconds since 1970 (UTC)

    friend bool operator==(const ProgressionEvent&, const ProgressionEvent&) = default;
};

class Veloxa {
  public:
    // The layer of the running engine, made at its first use.
    static Veloxa& Instance();

    explicit Veloxa(platform::Engine& engine);

    // Records one progression event. Accepted at any time; a storage failure is logged and the
    // event kept for this session only.
    void TrackProgressionEvent(ProgressionStatus progressionStatus, std::string_view progression,
                               std::int32_t score = 0);

    // Recorded events not yet taken by a sender, oldest first.
    std::vector<ProgressionEvent> Outbox() const;

  private:
    platform::Engine& _engine;
    platform::SqliteDatabase& _database;
    std::vector<ProgressionEvent> _unsaved;  // events the database refused
};
