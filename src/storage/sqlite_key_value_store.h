// The key-value store saved in a SQLite database: one table of key -> kind + value. Each write is
// committed before it returns; the kind is stored beside the value so every read is exact.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/error_log.h"
#include "storage/key_value_store.h"
#include "storage/sqlite_database.h"
#include "storage/stored_value.h"

namespace platform {

class SqliteKeyValueStore final : public KeyValueStore {
  public:
    // Creates the table if it is missing. The database and the log must outlive the store.
    // Operations throw StorageError when the database fails (locked past its busy timeout, disk
    // full), so a failed write is never taken for a saved one.
    SqliteKeyValueStore(SqliteDatabase& database, ErrorLog& log);

    // Reading. A row that does not have the form its kind needs reads as absent and is logged.
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    bool HasKey(std::string_view key) const override;
    // Every well-formed row; malformed ones are logged and left out.
    StoredEntries Entries() const override;
    // The value under the key whatever its kind, or nothing when it is absent or malformed.
    std::optional<StoredValue> Load(std::string_view key) const;

    // Writing. Throws StorageError, not writing, while the connection is inside an explicit
    // transaction other than WriteTogether's: the write would not be committed when the call
    // returns.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    // One transaction around the writes; rolled back when one of them throws. Throws
    // StorageError, not writing, inside a transaction opened by someone else.
    void WriteTogether(const std::function<void()>& writes) override;

  private:
    // The value in the row (kind, value) of `key`; a malformed one is logged and gives nothing.
    std::optional<StoredValue> DecodeOrLog(const SqliteStatement& row, std::string_view key) const;
    template <class T>
    T Read(std::string_view key, T defaultValue) const;
    SqliteStatement PrepareWrite(std::string_view sql, std::string_view key);

    SqliteDatabase& _database;
    ErrorLog& _log;
    bool _inGroup = false;  // inside WriteTogether's own transaction
};

}  // namespace platform
