/*
 * Serves reads and writes from copies held in memory and passes each write on to the saved store.
 * A key is loaded on its first read, and after that its copy answers. Writes update the copy
 * before trying the database, so a storage failure is reported while the session goes on with the
 * new values. WriteTogether wraps several writes in one transaction and shares _inGroup and
 * _groupFailure with Write, which records the first failure instead of reporting it.
 */
#include "platform/session_key_value_store.h"

#include <utility>

namespace platform {

SessionKeyValueStore::SessionKeyValueStore(SqliteDatabase& database, ErrorLog& log)
    : _database(database), _log(log), _saved(database, log) {}

const SessionKeyValueStore::Copy& SessionKeyValueStore::Find(std::string_view key) const {
    if (const auto found = _copies.find(key); found != _copies.end()) {
        return found->second;
    }
    Copy copy;
    try {
        copy = _saved.Load(key);
    } catch (const StorageError& error) {
        _database.ReportFailure(_log, std::string(error.what()) +
                                          "; reading as the defaults what this session has not "
                                          "read before");
    }
    // The result is kept even when the key is absent or the load failed, so the database is not
    // asked again for this key and each getter falls back to its caller's default.
    return _copies.insert_or_assign(std::string(key), std::move(copy)).first->second;
}

int SessionKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const Copy& copy = Find(key);
    return ValueOrDefault(copy ? &*copy : nullptr, defaultValue);
}

float SessionKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Copy& copy = Find(key);
    return ValueOrDefault(copy ? &*copy : nullptr, defaultValue);
}

std::string SessionKeyValueStore::GetString(std::string_view key,
                                            std::string_view defaultValue) const {
    const Copy& copy = Find(key);
    return ValueOrDefault(copy ? &*copy : nullptr, std::string(defaultValue));
}

bool SessionKeyValueStore::HasKey(std::string_view key) const {
    return Find(key).has_value();
}

void SessionKeyValueStore::Write(std::string_view key, Copy value,
                                 const std::function<void()>& save) {
    _copies.insert_or_assign(std::string(key), std::move(value));
    // The copy above is updated regardless; only the save is skipped.
    if (_inGroup && !_groupFailure.empty()) {
        return;  // the group's transaction is lost already
    }
    try {
        save();
    } catch (const StorageError& error) {
        if (_inGroup) {
            // Held back so that the group can roll back and report once, rather than once for each
            // write.
            _groupFailure = error.what();
        } else {
            ReportWriteFailure(error.what());
        }
    }
}

void SessionKeyValueStore::ReportWriteFailure(const std::string& reason) {
    _database.ReportFailure(_log, reason +
                                      "; progress is kept in memory this session and saving is "
                                      "tried again with every change");
}

void SessionKeyValueStore::WriteTogether(const std::function<void()>& writes) {
    // A nested call joins the group already open, so its writes commit or roll back with the outer
    // ones.
    if (_inGroup) {
        writes();
        return;
    }
    _inGroup = true;
    // The destructor clears the flag on every way out, including an exception from the writes that
    // is not a StorageError.
    struct EndGroup {
        bool& inGroup;
        ~EndGroup() { inGroup = false; }
    } const endGroup{_inGroup};
    _groupFailure.clear();
    bool ran = false;
    try {
        _saved.WriteTogether([&] {
            ran = true;
            writes();
            if (!_groupFailure.empty()) {
                throw StorageError(_groupFailure);  // rolls the group back
            }
        });
    } catch (const StorageError& error) {
        ReportWriteFailure(error.what());
        // False means the transaction failed before the writes started. They run now, with the
        // failure set so that Write skips saving. If they had already run, the copies hold their
        // values, and a second run could count an increment twice.
        if (!ran) {
            _groupFailure = error.what();  // the copies take the writes, the file none
            writes();
        }
    }
}

void SessionKeyValueStore::SetInt(std::string_view key, int value) {
    Write(key, value, [&] { _saved.SetInt(key, value); });
}

void SessionKeyValueStore::SetFloat(std::string_view key, float value) {
    Write(key, value, [&] { _saved.SetFloat(key, value); });
}

void SessionKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value), [&] { _saved.SetString(key, value); });
}

void SessionKeyValueStore::DeleteKey(std::string_view key) {
    // An empty copy records the deletion, so a later read does not go back to a row that could not
    // be deleted.
    Write(key, std::nullopt, [&] { _saved.DeleteKey(key); });
}

}  // namespace platform
