// The engine's store when its save file fails while the game runs or cannot be written at all:
// a full disk, a read-only file or folder, the file overwritten by garbage. The game keeps its
// progress in memory, logs and posts the problem once, and the file keeps the old values or the
// new ones, never a mixture that was not current at once.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/error_log.h"
#include "core/random.h"
#include "storage/session_key_value_store.h"
#include "storage/sqlite_database.h"
#include "storage/sqlite_key_value_store.h"
#include "support/file_size_limit.h"
#include "support/permissions_bind_root.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ErrorLog;
using platform::SaveProblem;
using platform::SessionKeyValueStore;
using platform::SqliteDatabase;
using platform::SqliteKeyValueStore;
using testing::ElementsAre;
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

// The write-ahead log's size: commits append to it, so a limit at this size fails the next one.
std::uintmax_t WalSize(const fs::path& file) {
    return fs::file_size(fs::path(file) += "-wal");
}

// What a fresh session finds on disk under `key`, or -1.
int OnDisk(const fs::path& file, const std::string& key) {
    ErrorLog log;
    SqliteDatabase database(file, log);
    return SqliteKeyValueStore(database, log).GetInt(key, -1);
}

std::vector<SaveProblem> Problems(const SqliteDatabase& database) {
    std::vector<SaveProblem> problems;
    for (const auto& notice : database.Notices().All()) {
        problems.push_back(notice.problem);
    }
    return problems;
}

// The names in a folder, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    EXPECT_THAT(Problems(session.database), ElementsAre(SaveProblem::SavingFailed));
    EXPECT_EQ(session.database.Notices().All()[0].message, session.log.Entries()[0].message);
    // Saving is tried again with each change and works once there is room.
    session.store.SetInt(kKeys[0], kNewValue);
    EXPECT_EQ(session.log.Entries().size(), 1u);
    EXPECT_EQ(session.database.Notices().All().size(), 1u);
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

// Writes that did not reach the disk go with the next commit that does, so the file never pairs
// a new value with an old one that was never current beside it. The cases are the progress
// writes of a completed sub-level: its reward and the next place, then the next sub-level's.
TEST_F(SaveFileFailureTest, WritesThatFailedGoWithTheNextCommitThatSucceeds) {
    using Values = std::map<std::string, int>;
    const struct {
        const char* name;
        Values before;
        Values failedGroup;  // written together while the disk is full
        Values next;         // written after, with room again
        bool nextTogether;
        Values onDisk;
    } kCases[] = {
        {"a pole reward, then the next sub-level",
         {{"CURRENT_LEVEL", 0}, {"CURRENT_SUB_LEVEL", 0}, {"ActiveFishingPoleIndex", 0}},
         {{"ActiveFishingPoleIndex", 1}, {"CURRENT_SUB_LEVEL", 1}},
         {{"CURRENT_SUB_LEVEL", 2}},
         true,
         {{"CURRENT_LEVEL", 0}, {"CURRENT_SUB_LEVEL", 2}, {"ActiveFishingPoleIndex", 1}}},
        {"a completed level, then the next sub-level",
         {{"CURRENT_LEVEL", 0}, {"CURRENT_SUB_LEVEL", 2}},
         {{"CURRENT_LEVEL", 1}, {"CURRENT_SUB_LEVEL", 0}},
         {{"CURRENT_SUB_LEVEL", 1}},
         true,
         {{"CURRENT_LEVEL", 1}, {"CURRENT_SUB_LEVEL", 1}}},
        {"a completed level, then a single write",
         {{"CURRENT_LEVEL", 0}, {"CURRENT_SUB_LEVEL", 2}, {"ActiveBaitIndex", 0}},
         {{"CURRENT_LEVEL", 1}, {"CURRENT_SUB_LEVEL", 0}},
         {{"ActiveBaitIndex", 1}},
         false,
         {{"CURRENT_LEVEL", 1}, {"CURRENT_SUB_LEVEL", 0}, {"ActiveBaitIndex", 1}}},
    };
    int number = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path file = _folder.Path() / (std::to_string(++number) + ".db");
        SessionStore session(file);
        const auto write = [&](const Values& values) {
            for (const auto& [key, value] : values) {
                session.store.SetInt(key, value);
            }
        };
        write(c.before);
        {
            const FileSizeLimit full(WalSize(file));
            session.store.WriteTogether([&] { write(c.failedGroup); });
        }
        ASSERT_EQ(session.log.Entries().size(), 1u);
        if (c.nextTogether) {
            session.store.WriteTogether([&] { write(c.next); });
        } else {
            write(c.next);
        }
        for (const auto& [key, value] : c.onDisk) {
            EXPECT_EQ(OnDisk(file, key), value) << key;
            EXPECT_EQ(session.store.GetInt(key, -1), value) << key;
        }
    }
}

// Every group is all or nothing, not only a store's first: the disk fills while the third group
// is being saved, after a text that does not fit and between small writes that would.
TEST_F(SaveFileFailureTest, EveryGroupOfTheSessionIsSavedWholeOrNotAtAll) {
    SessionStore session(File());
    const auto group = [&](int value) {
        session.store.WriteTogether([&] {
            session.store.SetInt("a", value);
            session.store.SetInt("b", value);
            session.store.SetString("c", std::string(100000, 'c'));
            session.store.SetInt("d", value);
        });
    };
    group(1);
    group(2);
    for (const char* key : {"a", "b", "d"}) {
        EXPECT_EQ(OnDisk(File(), key), 2) << key;
    }
    const int pageSize = [&] {
        auto row = session.database.Prepare("PRAGMA page_size");
        row.Step();
        return static_cast<int>(row.ColumnInt64(0));
    }();
    {
        // Room for a few small commits (a frame of the write-ahead log each), not for the text.
        const FileSizeLimit nearlyFull(WalSize(File()) + 3 * (24 + pageSize));
        group(3);
    }
    ASSERT_EQ(session.log.Entries().size(), 1u);
    for (const char* key : {"a", "b", "d"}) {
        EXPECT_EQ(OnDisk(File(), key), 2) << key;
        EXPECT_EQ(session.store.GetInt(key), 3) << key;
    }
}

// A group whose writes throw is undone in the session, so no later commit saves half of it.
TEST_F(SaveFileFailureTest, AGroupThatThrowsIsUndoneInTheSessionToo) {
    SessionStore session(File());
    session.store.SetInt("level", 1);
    EXPECT_THROW(session.store.WriteTogether([&] {
        session.store.SetInt("level", 2);
        session.store.SetInt("sub-level", 3);
        throw std::runtime_error("stopped halfway");
    }),
                 std::runtime_error);
    EXPECT_EQ(session.store.GetInt("level"), 1);
    EXPECT_FALSE(session.store.HasKey("sub-level"));
    session.store.SetInt("pole", 1);
    EXPECT_EQ(OnDisk(File(), "level"), 1);
    EXPECT_EQ(OnDisk(File(), "sub-level"), -1);
    EXPECT_EQ(OnDisk(File(), "pole"), 1);
    EXPECT_TRUE(session.log.Empty());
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
        EXPECT_THAT(Problems(session.database), ElementsAre(SaveProblem::PlayingFromCopy));
    }
    fs::permissions(_folder.Path(), fs::perms::owner_all);
    ErrorLog log;
    SqliteDatabase database(File(), log);
    SqliteKeyValueStore disk(database, log);
    for (const char* key : kKeys) {
        EXPECT_EQ(disk.GetInt(key, -1), kOldValue) << key;
    }
}

// A valid save that cannot be written, in a folder that can: the game plays from its values,
// says once that nothing is saved, and leaves the file and its folder exactly as they were.
TEST_F(SaveFileFailureTest, ReadOnlyFileIsPlayedFromAndLeftExactlyAsItWas) {
    {
        SessionStore earlier(File());
        WriteProgress(earlier.store, kOldValue);
    }
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read);
    const std::string bytes = ReadBytes(File());
    const auto listing = Listing(_folder.Path());
    struct stat before {};
    ASSERT_EQ(stat(File().c_str(), &before), 0);
    {
        const PermissionsBindRoot bind;
        SessionStore session(File());
        EXPECT_TRUE(session.database.InMemory());
        for (const char* key : kKeys) {
            EXPECT_EQ(session.store.GetInt(key, -1), kOldValue) << key;
        }
        WriteProgress(session.store, kNewValue);
        session.store.WriteTogether([&] { WriteProgress(session.store, kNewValue); });
        ExpectNewInSession(session.store);
        ASSERT_EQ(session.log.Entries().size(), 1u);
        EXPECT_THAT(session.log.Entries()[0].message, HasSubstr(File().string()));
        EXPECT_THAT(session.log.Entries()[0].message, HasSubstr("nothing is saved this session"));
        EXPECT_THAT(Problems(session.database), ElementsAre(SaveProblem::PlayingFromCopy));
    }
    struct stat after {};
    ASSERT_EQ(stat(File().c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadBytes(File()), bytes);
    EXPECT_EQ(Listing(_folder.Path()), listing);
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
    EXPECT_EQ(session.database.Notices().All().size(), session.log.Entries().size());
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
    ASSERT_THAT(Problems(session.database), ElementsAre(SaveProblem::MovedAside));
    const platform::SaveNotice& notice = session.database.Notices().All()[0];
    EXPECT_EQ(notice.file, File());
    EXPECT_EQ(ReadBytes(notice.keptAs), std::string(8192, '\x5a'));
}

}  // namespace
