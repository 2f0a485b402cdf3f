// The key-value store saved in a SQLite database: one table of key -> kind + value. Each write is
// committed before it returns; the kind is stored beside the value so every read is exact.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/error_log.h"
#include "platform/key_value_store.h"
#include "platform/sqlite_database.h"
#include "platform/stored_value.h"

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

    // Writing. Throws StorageError, not writing, while the connection is inside an explicit
    // transaction: the write would not be committed when the call returns.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

  private:
    std::optional<StoredValue> Load(std::string_view key) const;
    template <class T>
    T Read(std::string_view key, T defaultValue) const;
    SqliteStatement PrepareWrite(std::string_view sql, std::string_view key);

    SqliteDatabase& _database;
    ErrorLog& _log;
};

}  // namespace platform
