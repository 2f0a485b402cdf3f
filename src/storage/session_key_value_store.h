// The engine's key-value store on a save file: the saved store behind a copy in memory of every
// key this session has read or written. A save file that stops working while the game runs
// (made read-only, a full disk, damaged) never loses progress within the session: reads answer
// from the copy, every write that did not reach the file goes with the next commit that does, and
// the first failure is logged once. So the file always holds, whole, a state that was once
// current.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/error_log.h"
#include "storage/key_value_store.h"
#include "storage/sqlite_database.h"
#include "storage/sqlite_key_value_store.h"
#include "storage/stored_value.h"

namespace platform {

class SessionKeyValueStore final : public KeyValueStore {
  public:
    // The database and the log must outlive the store. Throws StorageError when the store's table
    // cannot be made, as SqliteKeyValueStore does.
    SessionKeyValueStore(SqliteDatabase& database, ErrorLog& log);

    // Reading: the session's copy, else the file (then copied). A failing read gives the default
    // and is reported once.
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    bool HasKey(std::string_view key) const override;
    // The file's entries under the session's copies: a copied value wins, a key copied as absent
    // is left out. A failing file lists the copies alone and is reported once.
    StoredEntries Entries() const override;

    // Writing: the copy at once, then one transaction that saves every key whose copy the file
    // does not hold yet; never throws for a failing file.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    // The copies at once, the file when the outermost group ends, in the one transaction above:
    // on a failure the file keeps none of the group's writes and the copies keep all of them. A
    // group whose writes throw is undone in the copies too, and the exception goes on.
    void WriteTogether(const std::function<void()>& writes) override;

  private:
    // The copy of the key: a value, or nothing for a key known to be absent.
    using Copy = std::optional<StoredValue>;

    const Copy& Find(std::string_view key) const;
    void Write(std::string_view key, Copy value);
    // Saves every unsaved copy in one transaction; on a failure they stay unsaved.
    void SaveUnsaved();
    void Save(const std::string& key, const Copy& copy);

    SqliteDatabase& _database;
    ErrorLog& _log;
    SqliteKeyValueStore _saved;
    mutable std::map<std::string, Copy, std::less<>> _copies;
    std::set<std::string, std::less<>> _unsaved;  // keys whose copy the file does not hold yet
    int _groupDepth = 0;                          // WriteTogether calls under way
};

}  // namespace platform
