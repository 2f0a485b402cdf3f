/*
 * Maps int, float and text entries onto one SQLite table and turns its rows back into typed
 * values. Reads pass through Load or Entries, which decode each row and log a malformed one; the
 * typed getters then give the caller's default when the stored kind differs from the one asked
 * for. Single writes pass through PrepareWrite, which refuses a transaction that this store did
 * not open. WriteTogether opens its own transaction and sets _inGroup, which lets the same setters
 * run inside it and commit as one.
 */
#include "storage/sqlite_key_value_store.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

namespace platform {

namespace {

// Kind numbers as saved in files: never renumber them.
enum class Kind : std::int64_t { Int = 1, Float = 2, Text = 3 };

// Keys are blobs, compared byte by byte. The value column has no declared type, so SQLite keeps
// each value exactly as bound: a declared type would turn text such as "007" into a number.
// Floats are saved as their 32-bit pattern, which keeps NaN (SQLite stores a NaN real as NULL).
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS key_values ("
    "key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
// Decode reads the kind from column 0 and the value from column 1, so both value selects must keep
// that order; Entries takes the key from column 2.
constexpr std::string_view kSelectValue = "SELECT kind, value FROM key_values WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT kind, value, key FROM key_values ORDER BY key";
constexpr std::string_view kSelectKey = "SELECT 1 FROM key_values WHERE key = ?1";
// Replaces the whole row, so kind and value change together when a key goes from text to int.
constexpr std::string_view kWriteValue =
    "INSERT OR REPLACE INTO key_values (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr std::string_view kDeleteKey = "DELETE FROM key_values WHERE key = ?1";

constexpr std::int64_t KindNumber(Kind kind) {
    return static_cast<std::int64_t>(kind);
}

// Compares in 64 bits, before any narrowing cast: 4294967295 fits std::uint32_t but not int, and
// -1 the reverse.
template <class T>
bool Fits(std::int64_t value) {
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// The value in the row (kind, value), or nothing when it does not have the form its kind needs.
std::optional<StoredValue> Decode(const SqliteStatement& row) {
    const SqliteType type = row.ColumnType(1);
    // A kind outside 1 to 3 matches no case and ends at the empty result, like a value of the
    // wrong storage class.
    switch (static_cast<Kind>(row.ColumnInt64(0))) {
        case Kind::Int:
            if (type == SqliteType::Integer && Fits<int>(row.ColumnInt64(1))) {
                return static_cast<int>(row.ColumnInt64(1));
            }
            break;
        case Kind::Float:
            if (type == SqliteType::Integer && Fits<std::uint32_t>(row.ColumnInt64(1))) {
                // Undoes SetFloat's bit pattern: 1.0f is saved as the integer 1065353216 and comes
                // back bit for bit.
                return std::bit_cast<float>(static_cast<std::uint32_t>(row.ColumnInt64(1)));
            }
            break;
        case Kind::Text:
            // SetString binds blobs, but a value held as SQLite text is accepted as well.
            if (type == SqliteType::Blob || type == SqliteType::Text) {
                return row.ColumnBytes(1);
            }
            break;
    }
    return std::nullopt;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(SqliteDatabase& database, ErrorLog& log)
    : _database(database), _log(log) {
    // SQLite resolves table names while preparing, so the table must exist before any other
    // statement here is prepared.
    _database.Prepare(kCreateTable).Step();
}

std::optional<StoredValue> SqliteKeyValueStore::DecodeOrLog(const SqliteStatement& row,
                                                            std::string_view key) const {
    std::optional<StoredValue> value = Decode(row);
    if (!value) {
        _log.Log("Database file '" + _database.File().string() + "': the value under key '" +
                 std::string(key) + "' (kind " + std::to_string(row.ColumnInt64(0)) +
                 ") is not a valid int (kind 1), float (kind 2) or text (kind 3); reading it as "
                 "absent");
    }
    return value;
}

std::optional<StoredValue> SqliteKeyValueStore::Load(std::string_view key) const {
    SqliteStatement row = _database.Prepare(kSelectValue);
    row.BindBytes(1, key);
    // The key is the primary key, so there is at most one row and a single Step is enough.
    if (!row.Step()) {
        return std::nullopt;
    }
    return DecodeOrLog(row, key);
}

StoredEntries SqliteKeyValueStore::Entries() const {
    StoredEntries entries;
    SqliteStatement rows = _database.Prepare(kSelectAll);
    while (rows.Step()) {
        std::string key = rows.ColumnBytes(2);
        if (std::optional<StoredValue> value = DecodeOrLog(rows, key)) {
            entries.insert_or_assign(std::move(key), std::move(*value));
        }
    }
    return entries;
}

template <class T>
T SqliteKeyValueStore::Read(std::string_view key, T defaultValue) const {
    // Kinds must match exactly, with no conversion: a key saved by SetFloat and read by GetInt
    // gives the default.
    const std::optional<StoredValue> stored = Load(key);
    return ValueOrDefault(stored ? &*stored : nullptr, std::move(defaultValue));
}

int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Read(key, defaultValue);
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read(key, defaultValue);
}

std::string SqliteKeyValueStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    // The copy makes T std::string, the type StoredValue holds; a std::string_view is not one of
    // its alternatives.
    return Read(key, std::string(defaultValue));
}

// Looks for the row without decoding it, so a malformed entry counts as present here although Load
// gives nothing for it.
bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    SqliteStatement row = _database.Prepare(kSelectKey);
    row.BindBytes(1, key);
    return row.Step();
}

SqliteStatement SqliteKeyValueStore::PrepareWrite(std::string_view sql, std::string_view key) {
    // Outside a transaction SQLite commits each write as its statement finishes; inside one the
    // write would wait for a COMMIT, which only WriteTogether promises to issue.
    if (_database.InTransaction() && !_inGroup) {
        throw StorageError("Database file '" + _database.File().string() +
                           "': a transaction is open on the connection, so writing key '" +
                           std::string(key) + "' would not be committed at once");
    }
    SqliteStatement statement = _database.Prepare(sql);
    statement.BindBytes(1, key);
    return statement;
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) {
    PrepareWrite(kWriteValue, key).BindInt64(2, KindNumber(Kind::Int)).BindInt64(3, value).Step();
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    PrepareWrite(kWriteValue, key)
        .BindInt64(2, KindNumber(Kind::Float))
        .BindInt64(3, std::bit_cast<std::uint32_t>(value))
        .Step();
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    PrepareWrite(kWriteValue, key).BindInt64(2, KindNumber(Kind::Text)).BindBytes(3, value).Step();
}

// Deleting an absent key matches no row and is not an error.
void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    PrepareWrite(kDeleteKey, key).Step();
}

void SqliteKeyValueStore::WriteTogether(const std::function<void()>& writes) {
    // A nested call joins the outer group, since SQLite does not nest BEGIN; an exception that
    // leaves the outer callback undoes the inner writes too.
    if (_inGroup) {
        writes();
        return;
    }
    if (_database.InTransaction()) {
        throw StorageError("Database file '" + _database.File().string() +
                           "': a transaction is open on the connection, so a group of writes "
                           "would not be committed at once");
    }
    // IMMEDIATE takes the write lock now, so a locked database fails here, before the callback has
    // run.
    _database.Prepare("BEGIN IMMEDIATE").Step();
    // Set only after BEGIN succeeds, so a failed BEGIN leaves the store outside a group.
    _inGroup = true;
    try {
        writes();
        // Kept inside the try so that a failing COMMIT is rolled back as well.
        _database.Prepare("COMMIT").Step();
    } catch (...) {
        _inGroup = false;
        // SQLite ends the transaction by itself on some errors, such as a full disk, and a
        // ROLLBACK would then fail.
        if (_database.InTransaction()) {
            try {
                _database.Prepare("ROLLBACK").Step();
            } catch (const StorageError&) {
                // The first failure is the one reported; SQLite ends the transaction on close.
            }
        }
        throw;
    }
    _inGroup = false;
}

}  // namespace platform
