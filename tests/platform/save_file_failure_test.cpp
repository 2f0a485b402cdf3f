// The engine's store when its save file fails while the game runs or cannot be written at all:
// a full disk, a read-only folder, the file overwritten by garbage. The game keeps its progress
// in memory, logs the problem once, and the file keeps the old values or the new ones.
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/error_log.h"
#include "platform/random.h"
#include "platform/session_key_value_store.h"
#include "platform/sqlite_database.h"
#include "platform/sqlite_key_value_store.h"
#include "support/permissions_bind_root.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ErrorLog;
using platform::SessionKeyValueStore;
using platform::SqliteDatabase;
using platform::SqliteKeyValueStore;
using testing::HasSubstr;

// The progress keys the game keeps, with the values of an earlier session and of this one.
constexpr const char* kKeys[] = {"CURRENT_LEVEL", "CURRENT_SUB_LEVEL", "ActiveFishingPoleIndex",
                                 "ActiveBaitIndex"};
constexpr int kOldValue = 1;
constexpr int kNewValue = 2;

// The engine's store on one file, with the log its opening wrote to.
struct SessionStore {
    explicit SessionStore(const fs::path& file) : database(file, log), store(database, log) {}

    ErrorLog log;
    SqliteDatabase database;
    SessionKeyValueStore store;
};

void WriteProgress(platform::KeyValueStore& store, int value) {
    for (const char* key : kKeys) {
        store.SetInt(key, value);
    }
}

// Each progress key as a fresh session finds it on disk, after the failure is over.
void ExpectOldOrNewOnDisk(const fs::path& file) {
    ErrorLog log;
    SqliteDatabase database(file, log);
    ASSERT_TRUE(log.Empty()) << log.Entries().front().message;
    SqliteKeyValueStore store(database, log);
    for (const char* key : kKeys) {
        EXPECT_THAT(store.GetInt(key, -1), testing::AnyOf(kOldValue, kNewValue)) << key;
    }
}

void ExpectNewInSession(const platform::KeyValueStore& store) {
    for (const char* key : kKeys) {
        EXPECT_EQ(store.GetInt(key, -1), kNewValue) << key;
    }
}

// While alive, no file of this process may grow beyond its size now: writes past it fail with
// EFBIG, as on a full disk (SIGXFSZ is ignored, so the write fails instead of killing us).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _savedHandler = signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, _saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit _saved{};
    sighandler_t _savedHandler = SIG_DFL;
};

// The write-ahead log's size: commits append to it, so a limit at this size fails the next one.
std::uintmax_t WalSize(const fs::path& file) {
    return fs::file_size(fs::path(file) += "-wal");
}

class SaveFileFailureTest : public testing::Test {
  protected:
    fs::path File() const { return _folder.Path() / "save.db"; }

    TempFolder _folder;
};

// A full file system, made by a file-size limit: mounting a small tmpfs would need root.
TEST_F(SaveFileFailureTest, FullDiskKeepsProgressInMemoryAndLogsOnce) {
    SessionStore session(File());
    WriteProgress(session.store, kOldValue);
    {
        const FileSizeLimit full(WalSize(File()));
        WriteProgress(session.store, kNewValue);
        session.store.SetString("long text", std::string(100000, 't'));
        ExpectNewInSession(session.store);
        ASSERT_EQ(session.log.Entries().size(), 1u);
        EXPECT_THAT(session.log.Entries()[0].message, HasSubstr(File().string()));
        EXPECT_THAT(session.log.Entries()[0].message, HasSubstr("kept in memory"));
    }
    // Saving is tried again with each change and works once there is room.
    session.store.SetInt(kKeys[0], kNewValue);
    EXPECT_EQ(session.log.Entries().size(), 1u);
    ExpectOldOrNewOnDisk(File());
}

TEST_F(SaveFileFailureTest, FullDiskInAGroupSavesNoneOfItAndKeepsAllInMemory) {
    SessionStore session(File());
    WriteProgress(session.store, kOldValue);
    {
        const FileSizeLimit full(WalSize(File()));
        session.store.WriteTogether([&] {
            WriteProgress(session.store, kNewValue);
            session.store.SetString("long text", std::string(100000, 't'));
        });
        ExpectNewInSession(session.store);
        EXPECT_EQ(session.log.Entries().size(), 1u);
    }
    ErrorLog log;
    SqliteDatabase database(File(), log);
    SqliteKeyValueStore disk(database, log);
    for (const char* key : kKeys) {
        EXPECT_EQ(disk.GetInt(key, -1), kOldValue) << key;
    }
    EXPECT_FALSE(disk.HasKey("long text"));
}

TEST_F(SaveFileFailureTest, ReadOnlyFolderStartsFromTheSavedProgressAndChangesNothing) {
    {
        SessionStore earlier(File());
        WriteProgress(earlier.store, kOldValue);
    }
    fs::permissions(_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    struct Writable {
        fs::path folder;
        ~Writable() { fs::permissions(folder, fs::perms::owner_all); }
    } const restore{_folder.Path()};
    {
        const PermissionsBindRoot bind;
        SessionStore session(File());
        EXPECT_TRUE(session.database.InMemory());
        for (const char* key : kKeys) {
            EXPECT_EQ(session.store.GetInt(key, -1), kOldValue) << key;
        }
        WriteProgress(session.store, kNewValue);
        ExpectNewInSession(session.store);
        ASSERT_EQ(session.log.Entries().size(), 1u);
        EXPECT_THAT(session.log.Entries()[0].message, HasSubstr("copy of its data in memory"));
    }
    fs::permissions(_folder.Path(), fs::perms::owner_all);
    ErrorLog log;
    SqliteDatabase database(File(), log);
    SqliteKeyValueStore disk(database, log);
    for (const char* key : kKeys) {
        EXPECT_EQ(disk.GetInt(key, -1), kOldValue) << key;
    }
}

TEST_F(SaveFileFailureTest, FileOverwrittenWithGarbageWhileRunningKeepsTheGameGoing) {
    SessionStore session(File());
    WriteProgress(session.store, kOldValue);
    const auto size = fs::file_size(File());
    platform::Random random(7);
    std::string garbage(size, '\0');
    for (char& byte : garbage) {
        byte = static_cast<char>(random.Range(0, 256));
    }
    std::fstream(File(), std::ios::binary | std::ios::in | std::ios::out)
        .write(garbage.data(), static_cast<std::streamsize>(garbage.size()));

    for (int round = 0; round < 3; ++round) {
        WriteProgress(session.store, kNewValue);
        session.store.WriteTogether([&] { WriteProgress(session.store, kNewValue); });
    }
    ExpectNewInSession(session.store);
    EXPECT_LE(session.log.Entries().size(), 1u);
}

TEST_F(SaveFileFailureTest, GarbageFoundAtTheNextStartIsMovedAsideOnce) {
    {
        SessionStore earlier(File());
        WriteProgress(earlier.store, kOldValue);
    }
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');
    SessionStore session(File());
    EXPECT_FALSE(session.database.InMemory());
    ASSERT_EQ(session.log.Entries().size(), 1u);
    EXPECT_THAT(session.log.Entries()[0].message, HasSubstr("moved it to"));
    EXPECT_EQ(session.store.GetInt(kKeys[0], -1), -1);
}

}  // namespace
