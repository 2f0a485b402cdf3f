// One SQLite database file behind a small RAII facade: opening it durably, moving a damaged file
// aside (kept, never deleted) and starting afresh, prepared statements with bound parameters, and
// the notices of the file's problems for the player. Tables belong to their users (the key-value
// store, the analytics outbox).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/error_log.h"
#include "core/errors.h"
#include "storage/save_notices.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A database operation that failed: the message names the file and SQLite's reason.
class StorageError : public EngineError {
  public:
    using EngineError::EngineError;
};

// Storage class of a column value in the current row.
enum class SqliteType { Integer, Float, Text, Blob, Null };

// A prepared statement. Parameters are numbered from 1, as "?1" in the SQL text; columns from 0.
// Finalized when destroyed, so no statement is left holding a read open.
class SqliteStatement {
  public:
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    ~SqliteStatement();

    // Binding: values travel apart from the SQL text, never spliced into it.
    SqliteStatement& BindInt64(int index, std::int64_t value);
    // Binds the bytes as a blob: kept exactly, embedded NULs and any encoding included.
    SqliteStatement& BindBytes(int index, std::string_view bytes);

    // Runs to the next row: true when a row is ready, false when the statement has finished (a
    // write is committed by then unless a transaction is open). Throws StorageError.
    bool Step();

    // Reading the current row.
    SqliteType ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    // The value's bytes (text or blob).
    std::string ColumnBytes(int column) const;

  private:
    friend class SqliteDatabase;
    explicit SqliteStatement(sqlite3_stmt* statement) : _statement(statement) {}

    sqlite3_stmt* _statement = nullptr;
};

class SqliteDatabase {
  public:
    // Waiting for another connection's lock before an operation fails with StorageError.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};
    // The table that marks a save file as the game's own: the key-value store's, made first.
    static constexpr std::string_view kKeyValueTable = "key_values";

    // Opens or creates the file (and its parent folders) in WAL mode with synchronous=FULL. When
    // the file cannot be opened for writing but its data reads as ours (a read-only file or
    // folder), the database lives in memory for this session on a copy of that data, and the
    // file is left exactly as it was. A file that fails the quick check, cannot be read or is
    // another program's database (it has tables, none of them `ownTable`) is renamed to
    // "<file>.damaged-<UTC time>" with its -wal/-shm/-journal files and a new empty database is
    // started; if no usable file can be had, the database lives in memory, empty. Each of these
    // is logged once and posted as a notice. Never throws for a bad file.
    SqliteDatabase(const std::filesystem::path& file, ErrorLog& log,
                   std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout,
                   std::string_view ownTable = kKeyValueTable);
    // A database in memory only: nothing is saved (tests, engines without a save file).
    SqliteDatabase();
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Statements: exactly one SQL statement per call. Throws StorageError.
    SqliteStatement Prepare(std::string_view sql) const;
    // True while an explicit transaction is open, so writes are not yet committed.
    bool InTransaction() const;

    // The file asked for (made absolute), and whether the data lives in memory instead.
    const std::filesystem::path& File() const { return _file; }
    bool InMemory() const { return _inMemory; }

    // Logs and posts (as SavingFailed) the first failure of this database's file in a session
    // and drops the later ones, so a failing disk reports once instead of with every write. A
    // session that saves nothing from the start has reported already.
    void ReportFailure(ErrorLog& log, std::string message);
    // The file's problems for the player.
    SaveNotices& Notices() { return _notices; }
    const SaveNotices& Notices() const { return _notices; }

  private:
    void Report(ErrorLog& log, SaveNotice notice);

    std::filesystem::path _file;
    sqlite3* _connection = nullptr;
    bool _inMemory = false;
    bool _failureReported = false;
    SaveNotices _notices;
};

}  // namespace platform
