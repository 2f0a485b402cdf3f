/*
 * Puts a map of copies in front of the saved store. Reads go through Find, which fills the map
 * from the file on first use; writes and deletions go through Write, which changes the map, marks
 * the key unsaved and, outside a group, calls SaveUnsaved. File errors are caught and reported
 * here, so callers carry on with the copies.
 */
#include "storage/session_key_value_store.h"

#include <utility>

namespace platform {

SessionKeyValueStore::SessionKeyValueStore(SqliteDatabase& database, ErrorLog& log)
    : _database(database), _log(log), _saved(database, log) {}

// Absence is cached too, so a missing key is looked up in the file just once. The method is const
// yet adds to the mutable map.
const SessionKeyValueStore::Copy& SessionKeyValueStore::Find(std::string_view key) const {
    if (const auto found = _copies.find(key); found != _copies.end()) {
        return found->second;
    }
    Copy copy;
    // On a failure the empty copy is still stored, so the key reads as absent from then on. It is
    // not marked unsaved, so this alone never deletes the file's value.
    try {
        copy = _saved.Load(key);
    } catch (const StorageError& error) {
        _database.ReportFailure(_log, std::string(error.what()) +
                                          "; reading as the defaults what this session has not "
                                          "read before");
    }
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

StoredEntries SessionKeyValueStore::Entries() const {
    StoredEntries entries;
    try {
        entries = _saved.Entries();
    } catch (const StorageError& error) {
        _database.ReportFailure(_log, std::string(error.what()) +
                                          "; listing only the keys this session has read or "
                                          "written");
    }
    // With a=1 and b=2 in the file, and copies saying b is absent and c=3, the result is a=1 and
    // c=3.
    for (const auto& [key, copy] : _copies) {
        if (copy) {
            entries.insert_or_assign(key, *copy);
        } else {
            entries.erase(key);
        }
    }
    return entries;
}

void SessionKeyValueStore::Write(std::string_view key, Copy value) {
    std::string name(key);
    // The copy and the unsaved mark are set before any file access, so a failed save loses
    // neither.
    _copies.insert_or_assign(name, std::move(value));
    _unsaved.insert(std::move(name));
    if (_groupDepth == 0) {
        SaveUnsaved();
    }
}

// The last branch takes whatever is neither int nor float as text, so a new kind of value needs
// its own branch before it.
void SessionKeyValueStore::Save(const std::string& key, const Copy& copy) {
    if (!copy) {
        _saved.DeleteKey(key);
    } else if (const int* value = std::get_if<int>(&*copy)) {
        _saved.SetInt(key, *value);
    } else if (const float* value = std::get_if<float>(&*copy)) {
        _saved.SetFloat(key, *value);
    } else {
        _saved.SetString(key, std::get<std::string>(*copy));
    }
}

void SessionKeyValueStore::SaveUnsaved() {
    if (_unsaved.empty()) {
        return;
    }
    try {
        _saved.WriteTogether([&] {
            for (const std::string& key : _unsaved) {
                // The lookup relies on every unsaved key having a copy: Write adds both, and an
                // undone group restores both.
                Save(key, _copies.at(key));
            }
        });
        // Reached only once the transaction has succeeded. If saving a fails and b is written
        // later, both are still in the set and go to the file together.
        _unsaved.clear();
    } catch (const StorageError& error) {
        _database.ReportFailure(_log, std::string(error.what()) +
                                          "; progress is kept in memory this session and saving "
                                          "is tried again with every change");
    }
}

void SessionKeyValueStore::WriteTogether(const std::function<void()>& writes) {
    // Each group takes its own snapshot, so a nested group that throws undoes only its own writes.
    // If the outer group set a, the inner set b and threw, and the outer catches that, a stays and
    // b is gone.
    const auto copies = _copies;
    const auto unsaved = _unsaved;
    // Counts the group while its writes run, however they end.
    struct InGroup {
        int& depth;
        explicit InGroup(int& groupDepth) : depth(groupDepth) { ++depth; }
        ~InGroup() { --depth; }
    };
    {
        // The inner block ends the guard's life before the depth is tested below; otherwise the
        // outermost group would still count itself and never save.
        const InGroup inGroup(_groupDepth);
        try {
            writes();
        } catch (...) {
            _copies = copies;
            _unsaved = unsaved;
            throw;
        }
    }
    if (_groupDepth == 0) {
        SaveUnsaved();
    }
}

void SessionKeyValueStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

void SessionKeyValueStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

void SessionKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

// Deletion is a write of an empty copy, not a removal from the map: without that entry, the next
// read would fetch the old value from the file if the deletion had not reached it.
void SessionKeyValueStore::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

}  // namespace platform
