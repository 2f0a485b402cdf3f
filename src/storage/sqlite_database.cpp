#include "storage/sqlite_database.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

struct CloseConnection {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool HasSideFiles(const fs::path& file) {
    for (auto suffix : kSideFileSuffixes) {
        if (Exists(WithSuffix(file, suffix))) {
            return true;
        }
    }
    return false;
}

// "Database file '<file>': <what went wrong>", naming the file the connection has open.
std::string Describe(sqlite3* connection, std::string_view problem) {
    const char* file = sqlite3_db_filename(connection, "main");
    const std::string where = file != nullptr && *file != '\0' ? "Database file " + Quoted(file)
                                                               : std::string("In-memory database");
    return where + ": " + std::string(problem);
}

std::string DescribeStatementFailure(sqlite3_stmt* statement) {
    sqlite3* connection = sqlite3_db_handle(statement);
    return Describe(connection, std::string(sqlite3_errmsg(connection)) + " (in \"" +
                                    sqlite3_sql(statement) + "\")");
}

// Outcome of one attempt to open the file: a connection, or SQLite's result code and a reason.
struct OpenResult {
    Connection connection;
    int code = SQLITE_OK;
    std::string reason;
};

OpenResult Failure(int code, std::string reason) {
    return {nullptr, code, std::move(reason)};
}

// Runs one statement to the end. Gives SQLITE_OK and the first column of the first row, or the
// failing code and SQLite's message.
std::pair<int, std::string> RunToEnd(sqlite3* connection, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
    std::string firstValue;
    if (code == SQLITE_OK) {
        bool first = true;
        while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
            if (std::exchange(first, false)) {
                const auto* text = sqlite3_column_text(raw, 0);
                firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            }
        }
    }
    if (code != SQLITE_DONE) {
        return {code, sqlite3_errmsg(connection)};
    }
    return {SQLITE_OK, firstValue};
}

// Whether the open database is usable as ours: its structure passes the quick check, and it is
// not another program's database (one with tables, none of them `ownTable`). Gives SQLITE_OK, or
// the failing code and the reason.
OpenResult CheckContents(sqlite3* connection, std::string_view ownTable) {
    auto [code, verdict] = RunToEnd(connection, "PRAGMA quick_check");
    if (code != SQLITE_OK) {
        return Failure(code, verdict);
    }
    if (verdict != "ok") {
        return Failure(SQLITE_CORRUPT, "quick check failed: " + verdict);
    }
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(connection,
                              "SELECT count(*), coalesce(sum(name = ?1), 0) FROM sqlite_schema "
                              "WHERE type = 'table'",
                              -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> tables(raw);
    if (code == SQLITE_OK) {
        sqlite3_bind_text(raw, 1, ownTable.data(), static_cast<int>(ownTable.size()),
                          SQLITE_TRANSIENT);
        code = sqlite3_step(raw);
    }
    if (code != SQLITE_ROW) {
        return Failure(code, sqlite3_errmsg(connection));
    }
    if (sqlite3_column_int64(raw, 0) > 0 && sqlite3_column_int64(raw, 1) == 0) {
        return Failure(SQLITE_NOTADB,
                       "it is another program's database: it has tables, none "
                       "of them '" +
                           std::string(ownTable) + "'");
    }
    return {nullptr, SQLITE_OK, ""};
}

// Opens the file read-write in WAL mode with synchronous=FULL and checks its structure.
OpenResult OpenFile(const fs::path& file, std::chrono::milliseconds busyTimeout,
                    std::string_view ownTable) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // Opening a folder fails, and reading a pipe or device could hang the game.
        return Failure(SQLITE_CANTOPEN, "it is not a regular file");
    }
    fs::create_directories(file.parent_path(), error);
    if (error) {
        return Failure(SQLITE_CANTOPEN, "cannot create its folder: " + error.message());
    }
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(raw);
    if (opened != SQLITE_OK) {
        return Failure(opened, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened));
    }
    // Until the checks pass, closing must not checkpoint: that deletes the -wal and -shm files,
    // which belong with a damaged file when it is moved aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return Failure(SQLITE_READONLY, "it is read-only");
    }
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
        if (auto [code, message] = RunToEnd(raw, sql); code != SQLITE_OK) {
            return Failure(code, message);
        }
    }
    if (OpenResult checked = CheckContents(raw, ownTable); checked.code != SQLITE_OK) {
        return checked;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(connection), SQLITE_OK, ""};
}

// Failures that mean the file itself is unusable, so it is moved aside. Others (busy, out of
// memory or disk space, input/output errors) leave the file untouched for a later session.
bool MeansUnusableFile(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

// "<file>.damaged-<UTC time>", with a counter when that name or one of its side files is taken:
// renaming over an existing file would destroy it.
fs::path FreeDamagedName(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".damaged-" + UtcTimestamp());
    const auto taken = [](const fs::path& candidate) {
        return Exists(candidate) || HasSideFiles(candidate);
    };
    fs::path candidate = base;
    for (int counter = 2; taken(candidate); ++counter) {
        candidate = WithSuffix(base, "-" + std::to_string(counter));
    }
    return candidate;
}

// Renames the file and its side files to the target name. A side file left behind would be read
// into the new database, so on failure everything moved is put back. Gives the reason on failure,
// an empty text on success.
std::string MoveAside(const fs::path& file, const fs::path& target) {
    std::vector<std::pair<fs::path, fs::path>> moved;
    std::error_code error;
    const auto move = [&](const fs::path& from, const fs::path& to) {
        fs::rename(from, to, error);
        if (!error) {
            moved.emplace_back(from, to);
        }
        return !error;
    };
    if (!move(file, target)) {
        return error.message();
    }
    for (auto suffix : kSideFileSuffixes) {
        const fs::path side = WithSuffix(file, suffix);
        if (Exists(side) && !move(side, WithSuffix(target, suffix))) {
            const std::string reason = "cannot move " + Quoted(side) + ": " + error.message();
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
                fs::rename(it->second, it->first, error);
            }
            return reason;
        }
    }
    return "";
}

sqlite3* OpenInMemory() {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection connection(raw);
    if (code != SQLITE_OK) {
        throw StorageError("Cannot open an in-memory database: " +
                           std::string(sqlite3_errstr(code)));
    }
    return connection.release();
}

// "file:<path>" with the characters a URI gives meaning to escaped, so the path stays a path.
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        switch (c) {
            case '%':
                uri += "%25";
                break;
            case '?':
                uri += "%3f";
                break;
            case '#':
                uri += "%23";
                break;
            default:
                uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

// Copies the data of a file that cannot be used for writing into the memory database, so the
// session starts from the saved progress. With side files beside it, reads through them when
// SQLite can, which may add a -shm file; else reads the main file as it stands, touching nothing.
// False when the file cannot be read as ours either.
bool CopyIntoMemory(const fs::path& file, std::string_view ownTable, sqlite3* memory) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return false;
    }
    const std::vector<const char*> queries = HasSideFiles(file)
                                                 ? std::vector{"mode=ro", "mode=ro&immutable=1"}
                                                 : std::vector{"mode=ro&immutable=1"};
    for (const char* query : queries) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(FileUri(file, query).c_str(), &raw,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const Connection source(raw);
        if (opened != SQLITE_OK || CheckContents(raw, ownTable).code != SQLITE_OK) {
            continue;
        }
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", raw, "main");
        if (backup == nullptr) {
            continue;
        }
        const int copied = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (copied == SQLITE_DONE) {
            return true;
        }
    }
    return false;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const fs::path& file, ErrorLog& log,
                               std::chrono::milliseconds busyTimeout, std::string_view ownTable) {
    std::error_code error;
    _file = fs::absolute(file, error);
    if (error) {
        _file = file;
    }
    OpenResult result = OpenFile(_file, busyTimeout, ownTable);
    if (!result.connection) {
        // A file whose data reads as ours is kept as it is, whatever stops it being written.
        Connection copy(OpenInMemory());
        if (CopyIntoMemory(_file, ownTable, copy.get())) {
            _connection = copy.release();
            _inMemory = true;
            Report(log, {SaveProblem::PlayingFromCopy,
                         _file,
                         {},
                         "Database file " + Quoted(_file) + " cannot be written (" + result.reason +
                             "); working on a copy of its data in memory, so nothing is saved "
                             "this session"});
            _failureReported = true;
            return;
        }
    }
    if (!result.connection && MeansUnusableFile(result.code) && Exists(_file)) {
        const fs::path target = FreeDamagedName(_file);
        if (const std::string failure = MoveAside(_file, target); !failure.empty()) {
            result.reason += "; moving it aside failed: " + failure;
        } else {
            Report(log, {SaveProblem::MovedAside, _file, target,
                         "Database file " + Quoted(_file) + " could not be used (" + result.reason +
                             "); moved it to " + Quoted(target) + " and started a new empty one"});
            result = OpenFile(_file, busyTimeout, ownTable);
        }
    }
    if (result.connection) {
        _connection = result.connection.release();
        return;
    }
    _connection = OpenInMemory();
    _inMemory = true;
    Report(log, {SaveProblem::StartedInMemory,
                 _file,
                 {},
                 "Database file " + Quoted(_file) + " cannot be used (" + result.reason +
                     "); keeping its data in memory only, so nothing is saved this session"});
    _failureReported = true;
}

void SqliteDatabase::Report(ErrorLog& log, SaveNotice notice) {
    log.Log(notice.message);
    _notices.Post(std::move(notice));
}

void SqliteDatabase::ReportFailure(ErrorLog& log, std::string message) {
    if (!std::exchange(_failureReported, true)) {
        Report(log, {SaveProblem::SavingFailed, _file, {}, std::move(message)});
    }
}

SqliteDatabase::SqliteDatabase()
    : _file(":memory:"), _connection(OpenInMemory()), _inMemory(true) {}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(_connection);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) const {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int code =
        sqlite3_prepare_v2(_connection, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    SqliteStatement statement(raw);
    if (code != SQLITE_OK) {
        throw StorageError(Describe(_connection, std::string(sqlite3_errmsg(_connection)) +
                                                     " (in \"" + std::string(sql) + "\")"));
    }
    const auto rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
    if (raw == nullptr || rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
        throw StorageError(Describe(
            _connection, "expected exactly one statement in \"" + std::string(sql) + "\""));
    }
    return statement;
}

bool SqliteDatabase::InTransaction() const {
    return sqlite3_get_autocommit(_connection) == 0;
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    std::swap(_statement, other._statement);
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

SqliteStatement& SqliteStatement::BindInt64(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) {
        throw StorageError(DescribeStatementFailure(_statement));
    }
    return *this;
}

SqliteStatement& SqliteStatement::BindBytes(int index, std::string_view bytes) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const int code = bytes.empty() ? sqlite3_bind_zeroblob(_statement, index, 0)
                                   : sqlite3_bind_blob64(_statement, index, bytes.data(),
                                                         bytes.size(), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) {
        throw StorageError(DescribeStatementFailure(_statement));
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    std::string message = DescribeStatementFailure(_statement);
    sqlite3_reset(_statement);  // ends the failed run so it holds no lock
    throw StorageError(std::move(message));
}

SqliteType SqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(_statement, column)) {
        case SQLITE_INTEGER:
            return SqliteType::Integer;
        case SQLITE_FLOAT:
            return SqliteType::Float;
        case SQLITE_TEXT:
            return SqliteType::Text;
        case SQLITE_BLOB:
            return SqliteType::Blob;
        default:
            return SqliteType::Null;
    }
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string SqliteStatement::ColumnBytes(int column) const {
    // The pointer first, then the size, as SQLite asks.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(_statement, column));
    return bytes != nullptr ? std::string(bytes, size) : std::string();
}

}  // namespace platform
