/*
 * Records progression events in a table of the save database and falls back to memory when storage
 * fails. The constructor makes the table, TrackProgressionEvent inserts one row per event, and
 * Outbox reads the rows back and adds the events held in _unsaved. Storage errors are caught and
 * reported in each of the three, so reporting does not interrupt the caller with one.
 */
#include "services/veloxa.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "storage/sqlite_database.h"

namespace {
// Wall-clock time can be set back, so Outbox orders rows by sequence and not by this value.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

Veloxa& Veloxa::Instance() {
    return platform::Engine::Current().Service<Veloxa>();
}

// A failure here leaves the object usable: an insert that then fails puts its event into _unsaved.
Veloxa::Veloxa(platform::Engine& engine) : _engine(engine), _database(engine.Database()) {
    try {
        _database
            .Prepare(
                "CREATE TABLE IF NOT EXISTS progression_outbox ("
                "sequence INTEGER PRIMARY KEY AUTOINCREMENT, status INTEGER NOT NULL, "
                "progression BLOB NOT NULL, score INTEGER NOT NULL, recorded_at_ms INTEGER NOT "
                "NULL)")
            .Step();
    } catch (const platform::StorageError& error) {
        _database.ReportFailure(_engine.Errors(),
                                std::string("analytics outbox unavailable: ") + error.what());
    }
}

void Veloxa::TrackProgressionEvent(ProgressionStatus progressionStatus,
                                   std::string_view progression, std::int32_t score) {
    // The time is taken once, before the insert, so the row and the in-memory copy would carry the
    // same moment.
    ProgressionEvent event{0, progressionStatus, std::string(progression), score, NowMs()};
    try {
        _database
            .Prepare(
                "INSERT INTO progression_outbox (status, progression, score, recorded_at_ms) "
                "VALUES (?1, ?2, ?3, ?4)")
            .BindInt64(1, static_cast<std::int64_t>(progressionStatus))
            .BindBytes(2, progression)
            .BindInt64(3, score)
            .BindInt64(4, event.recordedAtMs)
            .Step();
    } catch (const platform::StorageError& error) {
        _database.ReportFailure(
            _engine.Errors(), std::string("analytics event kept in memory only: ") + error.what());
        // The sequence is still 0 here, which marks the event as having no row.
        _unsaved.push_back(std::move(event));
    }
}

std::vector<ProgressionEvent> Veloxa::Outbox() const {
    std::vector<ProgressionEvent> events;
    try {
        // The column order fixes the indices 0 to 4 used below; change both together.
        auto rows = _database.Prepare(
            "SELECT sequence, status, progression, score, recorded_at_ms FROM progression_outbox "
            "ORDER BY sequence");
        while (rows.Step()) {
            events.push_back({rows.ColumnInt64(0),
                              static_cast<ProgressionStatus>(rows.ColumnInt64(1)),
                              rows.ColumnBytes(2), static_cast<std::int32_t>(rows.ColumnInt64(3)),
                              rows.ColumnInt64(4)});
        }
    } catch (const platform::StorageError& error) {
        // Rows read before the failure stay in the result.
        _database.ReportFailure(_engine.Errors(),
                                std::string("analytics outbox unreadable: ") + error.what());
    }
    events.insert(events.end(), _unsaved.begin(), _unsaved.end());
    return events;
}
