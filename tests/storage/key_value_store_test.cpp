// The key-value stores: the rules both kinds share, and the saved store's persistence, commits
// and recovery from damaged, missing or unusable files.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/error_log.h"
#include "core/random.h"
#include "storage/memory_key_value_store.h"
#include "storage/session_key_value_store.h"
#include "storage/sqlite_database.h"
#include "storage/sqlite_key_value_store.h"
#include "support/permissions_bind_root.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::ErrorLog;
using platform::KeyValueStore;
using platform::SqliteDatabase;
using platform::SqliteKeyValueStore;
using platform::StorageError;
using testing::HasSubstr;

// Keys a store would confuse if it mixed up case, trailing spaces, embedded NULs or SQL quoting.
const std::vector<std::string> kOddKeys = {"",
                                           " ",
                                           "a",
                                           "A",
                                           "a ",
                                           "a\0b"s,
                                           "a\0c"s,
                                           "ключ",
                                           "🎣",
                                           "%",
                                           "_",
                                           "*",
                                           "'",
                                           "\"",
                                           "?1",
                                           "key'); DROP TABLE key_values; --",
                                           std::string(10000, 'k')};

// Texts that must come back byte for byte, including ones that look like numbers or SQL.
const std::vector<std::string> kTexts = {"",
                                         "plain",
                                         "it's \"quoted\"",
                                         "'); DROP TABLE key_values; --",
                                         "007",
                                         "1.5",
                                         "1e3",
                                         "NULL",
                                         " padded ",
                                         "line\nbreak\ttab",
                                         "лёд ❄ 🎣 氷",
                                         "nul\0inside"s,
                                         std::string(100000, 'x')};

// Both ends of the int range are here to catch a store that narrows a value or loses its sign. The
// tests read these back with 7 as the default, so 7 must stay out of this list.
const std::vector<int> kInts = {0, 1, -1, 42, INT_MIN, INT_MAX};

// Includes values that == cannot check: -0.0f equals 0.0f, and a NaN is unequal even to itself.
// Compare them through Bits. Keep 2.5f out of the list, because the tests use it as the default
// that marks a lost value.
const std::vector<float> kFloats = {0.0f,
                                    -0.0f,
                                    0.1f,
                                    -3.75f,
                                    std::numeric_limits<float>::denorm_min(),
                                    FLT_MIN,
                                    FLT_MAX,
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::quiet_NaN(),
                                    std::bit_cast<float>(0xffc12345u)};  // negative NaN, payload

// Turns a float into its bit pattern, so that equality tells 0.0f from -0.0f and holds for a NaN
// whose sign and payload came back unchanged.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// These overloads let std::visit write a StoredValue without a switch on its kind: the type of the
// held alternative picks the setter.
void Write(KeyValueStore& store, const std::string& key, int value) {
    store.SetInt(key, value);
}
void Write(KeyValueStore& store, const std::string& key, float value) {
    store.SetFloat(key, value);
}
void Write(KeyValueStore& store, const std::string& key, const std::string& value) {
    store.SetString(key, value);
}

// Builds a key such as "text3" from "text" and 3. Writer and reader loops both call it, so the
// index ties a key to its entry in the value list.
std::string Numbered(std::string_view prefix, std::size_t index) {
    return std::string(prefix) + std::to_string(index);
}

// Store harnesses for the shared suite: one store of each kind, with what it needs.
struct MemoryStoreHarness {
    static constexpr const char* kName = "Memory";
    platform::MemoryKeyValueStore store;
};

// Member order matters: the database is built from the folder and the log, and the store from the
// database. Destruction runs the other way, so the store and the database are gone before the log
// they refer to and the folder that holds the file.
struct SqliteStoreHarness {
    static constexpr const char* kName = "Sqlite";
    TempFolder folder;
    ErrorLog log;
    SqliteDatabase database{folder.Path() / "save.db", log};
    SqliteKeyValueStore store{database, log};
};

// Built like the saved store's harness, with the same dependence on member order, but the tests
// reach the database through a SessionKeyValueStore.
struct SessionStoreHarness {
    static constexpr const char* kName = "Session";
    TempFolder folder;
    ErrorLog log;
    SqliteDatabase database{folder.Path() / "save.db", log};
    platform::SessionKeyValueStore store{database, log};
};

template <class Harness>
class KeyValueStoreTest : public testing::Test {
  protected:
    void TearDown() override {
        // MemoryStoreHarness has no log, so for it this branch is dropped at compile time. For the
        // other two, an entry logged during a shared test fails that test, even when the values
        // read back were right.
        if constexpr (requires { _harness.log; }) {
            for (const auto& entry : _harness.log.Entries()) {
                ADD_FAILURE() << "unexpected log entry: " << entry.message;
            }
        }
    }

    // Hands out the base class, so the shared tests can use nothing beyond the common interface.
    // Typed tests must call it as this->Store(), since their fixture depends on the type
    // parameter.
    KeyValueStore& Store() { return _harness.store; }

    Harness _harness;
};

// GoogleTest calls GetName for the type's part of the suite name, which then shows "Sqlite" or
// "Session" in place of an index. The index argument is not needed.
struct HarnessNames {
    template <class Harness>
    static std::string GetName(int) {
        return Harness::kName;
    }
};

using StoreHarnesses = testing::Types<MemoryStoreHarness, SqliteStoreHarness, SessionStoreHarness>;
TYPED_TEST_SUITE(KeyValueStoreTest, StoreHarnesses, HarnessNames);

TYPED_TEST(KeyValueStoreTest, AbsentKeysReadAsTheGivenDefaults) {
    // Reading through a const reference also pins down that the getters and HasKey stay const.
    const KeyValueStore& store = this->Store();
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("missing"));
}

TYPED_TEST(KeyValueStoreTest, IntsReadBackExactly) {
    KeyValueStore& store = this->Store();
    for (std::size_t i = 0; i < kInts.size(); ++i) {
        store.SetInt(Numbered("int", i), kInts[i]);
    }
    for (std::size_t i = 0; i < kInts.size(); ++i) {
        // The default 7 is not among kInts, so a value that was dropped cannot pass for one that
        // was kept.
        EXPECT_EQ(store.GetInt(Numbered("int", i), 7), kInts[i]);
    }
}

TYPED_TEST(KeyValueStoreTest, FloatsReadBackBitForBit) {
    KeyValueStore& store = this->Store();
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        store.SetFloat(Numbered("float", i), kFloats[i]);
    }
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        // Comparing bits makes the NaN entries checkable and catches a -0.0f that came back as
        // 0.0f. The default 2.5f is not in the list, so a missing key shows up as well.
        EXPECT_EQ(Bits(store.GetFloat(Numbered("float", i), 2.5f)), Bits(kFloats[i]))
            << "value " << kFloats[i];
    }
}

TYPED_TEST(KeyValueStoreTest, TextsReadBackByteForByte) {
    KeyValueStore& store = this->Store();
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        store.SetString(Numbered("text", i), kTexts[i]);
    }
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        // The std::string comparison takes in the length and bytes after an embedded NUL, so "nul"
        // alone does not match the text that goes on after it. The default is not one of kTexts,
        // so a lost text fails too.
        EXPECT_EQ(store.GetString(Numbered("text", i), "default"), kTexts[i]);
    }
}

// Keeps a model of the expected contents next to the store, applies the same writes to both, then
// compares the full listing. A change to the writes below needs the matching change to the model.
TYPED_TEST(KeyValueStoreTest, EntriesListEveryKeyWithItsLastValue) {
    using platform::StoredEntries;
    using platform::StoredValue;
    KeyValueStore& store = this->Store();
    EXPECT_TRUE(store.Entries().empty());
    StoredEntries expected;
    for (std::size_t i = 0; i < kOddKeys.size(); ++i) {
        // Every kind under odd keys, and every text.
        const StoredValue value = i % 3 == 0   ? StoredValue(kInts[i % kInts.size()])
                                  : i % 3 == 1 ? StoredValue(kFloats[i % kFloats.size()])
                                               : StoredValue(kTexts[i % kTexts.size()]);
        // The kind goes round with i % 3: key 3 gets the int 42, key 4 the denormal float, and key
        // 5, "a\0b", the text "1.5". The visitor passes the held value to the Write overload for
        // its type.
        std::visit([&](const auto& v) { Write(store, kOddKeys[i], v); }, value);
        expected.insert_or_assign(kOddKeys[i], value);
    }
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        store.SetString(Numbered("text", i), kTexts[i]);
        expected.insert_or_assign(Numbered("text", i), kTexts[i]);
    }
    // A key written again as another kind lists its last value; a deleted key is gone.
    store.SetInt("text0", 5);
    // "text0" held a text until now, so the model's entry has to change kind along with the
    // store's.
    expected.insert_or_assign("text0", 5);
    store.SetString("gone", "soon");
    store.DeleteKey("gone");
    store.DeleteKey("never there");
    const StoredEntries listed = store.Entries();
    ASSERT_EQ(listed.size(), expected.size());
    // Both sides are StoredEntries and are walked in step. The size check above must come first,
    // as the loop tests just one of the two iterators for its end.
    for (auto at = listed.cbegin(), want = expected.cbegin(); at != listed.cend(); ++at, ++want) {
        EXPECT_EQ(at->first, want->first);
        // A fatal check, because std::get<float> below would throw if the expected value were of
        // another kind.
        ASSERT_EQ(at->second.index(), want->second.index()) << "key " << at->first;
        // Floats are taken out and compared by bits, since comparing the variants directly would
        // fail for the NaN entries even when they are listed correctly.
        if (const float* value = std::get_if<float>(&at->second)) {
            EXPECT_EQ(Bits(*value), Bits(std::get<float>(want->second))) << "key " << at->first;
        } else {
            EXPECT_EQ(at->second, want->second) << "key " << at->first;
        }
    }
}

TYPED_TEST(KeyValueStoreTest, OddKeysAreKeptApart) {
    KeyValueStore& store = this->Store();
    for (std::size_t i = 0; i < kOddKeys.size(); ++i) {
        // The value is the key's own index. If a store merged two keys, the later write would
        // replace the earlier one: with case ignored, "a" would read 3, the index of "A", in place
        // of 2.
        store.SetInt(kOddKeys[i], static_cast<int>(i));
    }
    for (std::size_t i = 0; i < kOddKeys.size(); ++i) {
        EXPECT_EQ(store.GetInt(kOddKeys[i], -1), static_cast<int>(i)) << "key #" << i;
    }
    // This key was not written, yet it is a prefix of "a\0b" and "a\0c", and a store that stopped
    // at the NUL would take it for "a". It must match neither.
    EXPECT_FALSE(store.HasKey("a\0"s));
    EXPECT_FALSE(store.HasKey("b"));

    // Recovers the number written for a key above. It relies on the key being in kOddKeys; "a"
    // gives 2 and "a\0c" gives 6.
    const auto indexOf = [](const std::string& key) {
        return static_cast<int>(std::find(kOddKeys.begin(), kOddKeys.end(), key) -
                                kOddKeys.begin());
    };
    // Deletion has to compare the full key as well. Cut at the NUL, this call would remove "a" in
    // its place, which the reads below would show.
    store.DeleteKey("a\0b"s);
    EXPECT_FALSE(store.HasKey("a\0b"s));
    EXPECT_EQ(store.GetInt("a", -1), indexOf("a"));
    EXPECT_EQ(store.GetInt("a\0c"s, -1), indexOf("a\0c"s));
}

// Kinds are strict, with no conversion on reading: the float 42.0 read as an int gives the default
// 7, and the text "42" is not parsed as a number. The expected columns hold the written value
// under its own kind and the default under the other two.
TYPED_TEST(KeyValueStoreTest, ReadingAnotherKindGivesTheDefault) {
    const struct {
        // Serves as the key in the store as well as the label in the trace, so the names must
        // differ from row to row.
        const char* written;
        // A plain function pointer, so the lambdas in the table must stay without captures.
        void (*write)(KeyValueStore& store, std::string_view key);
        int asInt;
        float asFloat;
        const char* asText;
    } kCases[] = {
        {"int 42", [](KeyValueStore& s, std::string_view k) { s.SetInt(k, 42); }, 42, 2.5f,
         "default"},
        {"float 1.5", [](KeyValueStore& s, std::string_view k) { s.SetFloat(k, 1.5f); }, 7, 1.5f,
         "default"},
        {"float 42.0", [](KeyValueStore& s, std::string_view k) { s.SetFloat(k, 42.0f); }, 7, 42.0f,
         "default"},
        {"text 42", [](KeyValueStore& s, std::string_view k) { s.SetString(k, "42"); }, 7, 2.5f,
         "42"},
        {"text 1.5", [](KeyValueStore& s, std::string_view k) { s.SetString(k, "1.5"); }, 7, 2.5f,
         "1.5"},
        {"empty text", [](KeyValueStore& s, std::string_view k) { s.SetString(k, ""); }, 7, 2.5f,
         ""},
    };
    KeyValueStore& store = this->Store();
    // Writes finish before the reads begin, so the rows also show that values of different kinds
    // live side by side.
    for (const auto& c : kCases) {
        c.write(store, c.written);
    }
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(store.GetInt(c.written, 7), c.asInt);
        EXPECT_EQ(store.GetFloat(c.written, 2.5f), c.asFloat);
        EXPECT_EQ(store.GetString(c.written, "default"), c.asText);
    }
}

TYPED_TEST(KeyValueStoreTest, WritesReplaceTheValueWhateverItsKind) {
    KeyValueStore& store = this->Store();
    // A long text replaced by a short one would show leftover bytes if the new value were laid
    // over the old.
    store.SetString("k", "a long first text");
    store.SetString("k", "short");
    EXPECT_EQ(store.GetString("k"), "short");

    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
    // The int has taken the place of the text. A store that kept a separate table for each kind
    // would still find "short" here.
    EXPECT_EQ(store.GetString("k", "default"), "default");

    store.SetFloat("k", 0.5f);
    EXPECT_EQ(store.GetFloat("k"), 0.5f);
    // 7 rather than the 5 written before: the earlier int must not come back once a float has
    // replaced it.
    EXPECT_EQ(store.GetInt("k", 7), 7);

    store.SetInt("k", 6);
    EXPECT_EQ(store.GetInt("k"), 6);
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);

    store.SetString("k", "text again");
    EXPECT_EQ(store.GetString("k"), "text again");
    EXPECT_EQ(store.GetInt("k", 7), 7);
}

// Presence is separate from value. A store that judged by the value it read would take 0, 0.0f and
// "" for missing keys, as these equal the getters' own defaults.
TYPED_TEST(KeyValueStoreTest, HasKeySeesEveryKindIncludingZeroAndEmpty) {
    KeyValueStore& store = this->Store();
    store.SetInt("zero", 0);
    store.SetFloat("float zero", 0.0f);
    store.SetString("empty", "");
    EXPECT_TRUE(store.HasKey("zero"));
    EXPECT_TRUE(store.HasKey("float zero"));
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("Zero"));
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    KeyValueStore& store = this->Store();
    store.SetInt("gone", 1);
    store.SetString("kept", "still here");
    store.DeleteKey("gone");
    // Deleting a key that does not exist is allowed and must neither throw nor, for the stores
    // with a log, leave an entry there.
    store.DeleteKey("never written");

    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 7), 7);
    EXPECT_EQ(store.GetString("kept"), "still here");

    // A deleted key can be used again; the deletion leaves no mark that hides the new value.
    store.SetInt("gone", 2);
    EXPECT_EQ(store.GetInt("gone"), 2);
}

// ---- The saved store on its own

std::string ReadBytes(const fs::path& file) {
    // A file that does not exist reads as an empty string, which the damage test relies on when a
    // case has no -wal file.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    // Replaces the whole content and creates the file when needed, but not its folder, which must
    // exist beforehand.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

void Overwrite(const fs::path& file, std::streamoff offset, std::string_view bytes) {
    // Opening for both reading and writing keeps the rest of the file, where an output stream
    // alone would empty it. The file must already exist.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    out.write(bytes.data(), bytes.size());
}

// Runs the operation and returns the message of the StorageError it throws. Other exceptions pass
// through to the test. With no exception it records a failure and returns an empty text, so the
// caller goes on to its own checks.
std::string StorageErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const StorageError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no StorageError thrown";
    return "";
}

// A saved store open on one file, with the log its opening wrote to.
struct OpenedStore {
    // Opening and recovery happen in the database's constructor, so the log can be checked as soon
    // as this object exists. A test that expects to be blocked passes a short busy timeout to
    // avoid the default wait.
    explicit OpenedStore(const fs::path& file, std::chrono::milliseconds busyTimeout =
                                                   SqliteDatabase::kDefaultBusyTimeout)
        : database(file, log, busyTimeout), store(database, log) {}

    // Must be declared before the database and the store, which are both given the log while they
    // are constructed.
    ErrorLog log;
    SqliteDatabase database;
    SqliteKeyValueStore store;
};

// A closed database file of several pages, holding texts "text0".."text49".
void MakeSavedDatabase(const fs::path& file) {
    // The 50 texts of 200 bytes come to 10,000 bytes, enough to reach beyond the 4,096 bytes at
    // offset 4096 that one damage case overwrites. The file is closed when this object leaves
    // scope, before the caller touches its bytes.
    OpenedStore opened(file);
    for (std::size_t i = 0; i < 50; ++i) {
        opened.store.SetString(Numbered("text", i), std::string(200, 'v'));
    }
}

// Goes by the end of the name alone: "save.db-wal" is a side file, "save.db" is not.
bool IsSideFile(const fs::path& path) {
    const std::string name = path.filename().string();
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        if (name.ends_with(suffix)) {
            return true;
        }
    }
    return false;
}

// Files moved aside in the folder of the given file, without their side files.
std::vector<fs::path> MovedAside(const fs::path& file) {
    std::vector<fs::path> moved;
    // For "save.db" the prefix is "save.db.damaged-". Side files moved along with a database start
    // the same way, so without the filter below one damaged database could count as several.
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix) && !IsSideFile(entry.path())) {
            moved.push_back(entry.path());
        }
    }
    // Directory iteration has no set order, so sorting keeps the result the same from run to run.
    std::sort(moved.begin(), moved.end());
    return moved;
}

class SqliteKeyValueStoreTest : public testing::Test {
  protected:
    // Just names the path. Nothing exists there until a test writes or opens it, and _folder gives
    // each test a place of its own.
    fs::path File() const { return _folder.Path() / "save.db"; }

    TempFolder _folder;
};

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveReopening) {
    {
        // The inner scope closes the first connection, so the values below come from the file and
        // not from anything held in memory by the writer.
        OpenedStore first(File());
        for (std::size_t i = 0; i < kOddKeys.size(); ++i) {
            first.store.SetInt(kOddKeys[i], static_cast<int>(i));
        }
        for (std::size_t i = 0; i < kTexts.size(); ++i) {
            first.store.SetString(Numbered("text", i), kTexts[i]);
        }
        for (std::size_t i = 0; i < kFloats.size(); ++i) {
            first.store.SetFloat(Numbered("float", i), kFloats[i]);
        }
        first.store.SetInt("deleted", 1);
        first.store.DeleteKey("deleted");
    }
    OpenedStore second(File());
    EXPECT_TRUE(second.log.Empty());
    EXPECT_FALSE(second.database.InMemory());
    for (std::size_t i = 0; i < kOddKeys.size(); ++i) {
        EXPECT_EQ(second.store.GetInt(kOddKeys[i], -1), static_cast<int>(i)) << "key #" << i;
    }
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        EXPECT_EQ(second.store.GetString(Numbered("text", i), "default"), kTexts[i]);
    }
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        EXPECT_EQ(Bits(second.store.GetFloat(Numbered("float", i))), Bits(kFloats[i]));
    }
    EXPECT_FALSE(second.store.HasKey("deleted"));
}

TEST_F(SqliteKeyValueStoreTest, OpensInWalModeWithFullSync) {
    OpenedStore opened(File());
    auto journal = opened.database.Prepare("PRAGMA journal_mode");
    ASSERT_TRUE(journal.Step());
    EXPECT_EQ(journal.ColumnBytes(0), "wal");
    // SQLite keeps this setting per connection and does not save it in the file, so it has to be
    // asked of the connection that the store itself uses.
    auto synchronous = opened.database.Prepare("PRAGMA synchronous");
    ASSERT_TRUE(synchronous.Step());
    EXPECT_EQ(synchronous.ColumnInt64(0), 2);  // FULL
}

// Two connections share one file, and a connection sees another's changes only after they are
// committed. A read that finds the new value right after the call therefore shows that the write
// did not wait for a later commit.
TEST_F(SqliteKeyValueStoreTest, EachWriteIsCommittedWhenItReturns) {
    OpenedStore writer(File());
    OpenedStore reader(File());
    writer.store.SetInt("count", 1);
    EXPECT_EQ(reader.store.GetInt("count"), 1);
    writer.store.SetString("count", "one");
    EXPECT_EQ(reader.store.GetString("count"), "one");
    writer.store.DeleteKey("count");
    EXPECT_FALSE(reader.store.HasKey("count"));
}

TEST_F(SqliteKeyValueStoreTest, WritesInsideAnOpenTransactionAreRefused) {
    OpenedStore opened(File());
    opened.store.SetInt("k", 1);
    // Starts a transaction behind the store's back. A write accepted now could still be undone by
    // the ROLLBACK below, which would break the rule that a write is committed when it returns.
    opened.database.Prepare("BEGIN").Step();
    EXPECT_THAT(StorageErrorOf([&] { opened.store.SetInt("k", 2); }),
                HasSubstr("would not be committed"));
    EXPECT_THROW(opened.store.DeleteKey("k"), StorageError);
    opened.database.Prepare("ROLLBACK").Step();

    EXPECT_EQ(opened.store.GetInt("k"), 1);
    opened.store.SetInt("k", 3);
    // A fresh connection reads the value, so the write after the rollback was really committed and
    // not just visible to its own connection.
    EXPECT_EQ(OpenedStore(File()).store.GetInt("k"), 3);
}

TEST_F(SqliteKeyValueStoreTest, WriteBlockedByAnotherWriterThrowsAndChangesNothing) {
    // The 50 ms timeout bounds how long the write below waits for the lock.
    OpenedStore opened(File(), std::chrono::milliseconds(50));
    opened.store.SetInt("k", 1);
    OpenedStore other(File());
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write
    // and leave nothing in the way.
    other.database.Prepare("BEGIN IMMEDIATE").Step();

    const std::string message = StorageErrorOf([&] { opened.store.SetInt("k", 2); });
    EXPECT_THAT(message, HasSubstr(File().string()));
    EXPECT_THAT(message, HasSubstr("locked"));
    // In WAL mode a reader is not held up by a writer, so the old value can be read while the
    // other connection still has its lock.
    EXPECT_EQ(opened.store.GetInt("k"), 1);

    other.database.Prepare("ROLLBACK").Step();
    opened.store.SetInt("k", 3);
    EXPECT_EQ(other.store.GetInt("k"), 3);
}

TEST_F(SqliteKeyValueStoreTest, FileLockedByAnotherProgramIsLeftAlone) {
    OpenedStore holder(File());
    holder.database.Prepare("PRAGMA locking_mode = EXCLUSIVE").Step();
    holder.store.SetInt("k", 1);  // takes the lock and keeps it

    {
        OpenedStore blocked(File(), std::chrono::milliseconds(50));
        // A lock says nothing about damage, so the file must not be moved away from the program
        // using it. The newcomer works in memory and logs the reason once.
        EXPECT_TRUE(blocked.database.InMemory());
        ASSERT_EQ(blocked.log.Entries().size(), 1u);
        EXPECT_THAT(blocked.log.Entries()[0].message, HasSubstr("locked"));
        EXPECT_TRUE(MovedAside(File()).empty());
    }
    EXPECT_EQ(holder.store.GetInt("k"), 1);
}

TEST_F(SqliteKeyValueStoreTest, CreatesMissingParentFolders) {
    const fs::path file = _folder.Path() / "a" / "b" / "c" / "save.db";
    // The temporary is destroyed at the end of this statement, so the file is closed before it is
    // opened again below.
    OpenedStore(file).store.SetInt("k", 1);
    OpenedStore reopened(file);
    EXPECT_TRUE(reopened.log.Empty());
    EXPECT_EQ(reopened.store.GetInt("k"), 1);
}

TEST_F(SqliteKeyValueStoreTest, ZeroLengthFileOpensAsAnEmptyStore) {
    // SQLite treats an empty file as a new database. It therefore counts as no damage: nothing is
    // logged and the store is saved as usual.
    WriteBytes(File(), "");
    OpenedStore opened(File());
    EXPECT_TRUE(opened.log.Empty());
    EXPECT_FALSE(opened.database.InMemory());
    opened.store.SetInt("k", 1);
    EXPECT_EQ(opened.store.GetInt("k"), 1);
}

// Each row prepares a bad file, and the same checks follow: the original bytes are kept under a
// new name, the problem is reported once in the log and once as a notice, and a fresh store at the
// old path works and survives reopening.
TEST_F(SqliteKeyValueStoreTest, DamagedFilesAreMovedAsideAndKept) {
    const std::string garbage(5000, '#');
    const struct {
        const char* name;
        // The garbage text comes in as a parameter because a function pointer cannot hold a lambda
        // that captures it.
        void (*damage)(const fs::path& file, const std::string& garbage);
    } kCases[] = {
        {"text instead of a database",
         [](const fs::path& file, const std::string& garbage) { WriteBytes(file, garbage); }},
        {"garbage with -wal and -shm files",
         [](const fs::path& file, const std::string& garbage) {
             WriteBytes(file, garbage);
             // Side files must move with their database. Left behind, they would sit next to the
             // new file under the names SQLite looks for.
             WriteBytes(fs::path(file) += "-wal", garbage + "wal");
             WriteBytes(fs::path(file) += "-shm", std::string(32768, 's'));
         }},
        {"zeroed header",
         [](const fs::path& file, const std::string&) {
             MakeSavedDatabase(file);
             // An SQLite file begins with a 100-byte header. Only that part is wiped, so the pages
             // behind it still hold the texts.
             Overwrite(file, 0, std::string(100, '\0'));
         }},
        {"garbled table page",
         [](const fs::path& file, const std::string&) {
             MakeSavedDatabase(file);
             // Bytes 4096 to 8191 are replaced, leaving the header whole, so looking at the start
             // of the file is not enough to notice this damage.
             Overwrite(file, 4096, std::string(4096, '\xff'));
         }},
        {"cut in half",
         [](const fs::path& file, const std::string&) {
             MakeSavedDatabase(file);
             // The header survives here too, but it describes a database longer than the file now
             // is.
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"cut inside its header",
         [](const fs::path& file, const std::string&) {
             MakeSavedDatabase(file);
             // 50 bytes is half of the 100-byte header, so even that cannot be read in full.
             fs::resize_file(file, 50);
         }},
        {"zero-filled",
         [](const fs::path& file, const std::string&) {
             MakeSavedDatabase(file);
             // The size is taken before WriteBytes empties the file, as arguments are evaluated
             // before the call. The result has the old length but no content.
             WriteBytes(file, std::string(fs::file_size(file), '\0'));
         }},
        {"random bytes",
         [](const fs::path& file, const std::string&) {
             // The fixed seed gives the same bytes on each run, so a failure can be repeated.
             platform::Random random(11);
             std::string bytes(20000, '\0');
             for (char& byte : bytes) {
                 byte = static_cast<char>(random.Range(0, 256));
             }
             WriteBytes(file, bytes);
         }},
        {"another program's database",
         [](const fs::path& file, const std::string&) {
             // This file is sound SQLite but holds a table that is not the store's. It must be
             // kept aside like the damaged ones rather than have saves added to it.
             ErrorLog log;
             SqliteDatabase other(file, log);
             other.Prepare("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)").Step();
             other.Prepare("INSERT INTO notes (body) VALUES ('not a save')").Step();
         }},
    };
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].name);
        // A folder for each case keeps MovedAside from counting the files that earlier cases
        // moved.
        const fs::path file = _folder.Path() / std::to_string(i) / "save.db";
        fs::create_directories(file.parent_path());
        kCases[i].damage(file, garbage);
        // Taken before the store opens, since opening moves the file away. The comparison below
        // then shows that it was moved without a byte changed.
        const std::string damagedBytes = ReadBytes(file);
        const bool hadSideFiles = fs::exists(fs::path(file) += "-wal");
        const std::string walBytes = ReadBytes(fs::path(file) += "-wal");
        {
            OpenedStore opened(file);
            const auto moved = MovedAside(file);
            // Fatal, because moved[0] is used in the checks that follow.
            ASSERT_EQ(moved.size(), 1u);
            ASSERT_EQ(opened.log.Entries().size(), 1u);
            EXPECT_THAT(opened.log.Entries()[0].message, HasSubstr("'" + file.string() + "'"));
            EXPECT_THAT(opened.log.Entries()[0].message,
                        HasSubstr("moved it to '" + moved[0].string() + "'"));
            EXPECT_EQ(ReadBytes(moved[0]), damagedBytes);
            // The notice carries the same event as the log in separate fields: the problem, the
            // original path and the new one. Its message must stay identical to the log entry.
            const auto& notices = opened.database.Notices().All();
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].problem, platform::SaveProblem::MovedAside);
            EXPECT_EQ(notices[0].file, file);
            EXPECT_EQ(notices[0].keptAs, moved[0]);
            EXPECT_EQ(notices[0].message, opened.log.Entries()[0].message);
            if (hadSideFiles) {
                // The side files take the new name of the database plus their own suffix, so
                // SQLite would still find them beside it.
                EXPECT_EQ(ReadBytes(fs::path(moved[0]) += "-wal"), walBytes);
                EXPECT_TRUE(fs::exists(fs::path(moved[0]) += "-shm"));
            }
            EXPECT_FALSE(opened.database.InMemory());
            // Several cases had a "text0" before the damage. Reading the default shows that the
            // new store starts empty and does not pick up remains of the old one.
            EXPECT_EQ(opened.store.GetString("text0", "default"), "default");
            opened.store.SetInt("after", 1);
        }
        OpenedStore reopened(file);
        // The replacement must be a sound file: a second opening logs nothing, finds the value and
        // moves nothing more aside.
        EXPECT_TRUE(reopened.log.Empty());
        EXPECT_EQ(reopened.store.GetInt("after"), 1);
        EXPECT_EQ(MovedAside(file).size(), 1u);
    }
}

// Something other than a regular file at the path is moved away whole, and its type is checked
// afterwards to show that it was renamed and not recreated.
TEST_F(SqliteKeyValueStoreTest, NonFilesAtThePathAreMovedAside) {
    const struct {
        const char* name;
        void (*make)(const fs::path& file);
        fs::file_type type;
    } kCases[] = {
        {"folder",
         [](const fs::path& file) {
             fs::create_directory(file);
             WriteBytes(file / "inside", "kept");
         },
         fs::file_type::directory},
        // Opening a pipe as the database would block forever.
        {"pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         fs::file_type::fifo},
    };
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].name);
        const fs::path file = _folder.Path() / std::to_string(i) / "save.db";
        fs::create_directories(file.parent_path());
        kCases[i].make(file);

        OpenedStore opened(file);
        const auto moved = MovedAside(file);
        ASSERT_EQ(moved.size(), 1u);
        // Reads the type from the directory entry, without opening the pipe or following a link.
        EXPECT_EQ(fs::symlink_status(moved[0]).type(), kCases[i].type);
        EXPECT_EQ(opened.log.Entries().size(), 1u);
        EXPECT_FALSE(opened.database.InMemory());
        opened.store.SetInt("k", 1);
        EXPECT_EQ(opened.store.GetInt("k"), 1);
    }
    // Folder "0" belongs to the first case. The file inside must have travelled along with the
    // directory.
    EXPECT_EQ(ReadBytes(MovedAside(_folder.Path() / "0" / "save.db")[0] / "inside"), "kept");
}

TEST_F(SqliteKeyValueStoreTest, UnreadableFileIsMovedAside) {
    MakeSavedDatabase(File());
    fs::permissions(File(), fs::perms::none);
    const PermissionsBindRoot bind;
    OpenedStore opened(File());
    const auto moved = MovedAside(File());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(opened.log.Entries().size(), 1u);
    EXPECT_FALSE(opened.database.InMemory());
    // The content was sound and merely unreadable. Once the owner's permissions are back, the
    // moved file opens as a normal store with its texts.
    fs::permissions(moved[0], fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(OpenedStore(moved[0]).store.GetString("text0"), std::string(200, 'v'));
}

TEST_F(SqliteKeyValueStoreTest, DamagedFileThatCannotBeMovedStaysInPlace) {
    WriteBytes(File(), "not a database");
    // Renaming or creating a file needs write permission on its folder. Without it the damaged
    // file can still be found and read, but neither moved aside nor replaced, so the store is left
    // with memory.
    fs::permissions(_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Gives the folder back its permissions however the test ends, so it can be removed.
    struct Writable {
        fs::path folder;
        ~Writable() { fs::permissions(folder, fs::perms::owner_all); }
    } const restore{_folder.Path()};
    {
        const PermissionsBindRoot bind;
        OpenedStore opened(File());
        EXPECT_TRUE(opened.database.InMemory());
        ASSERT_EQ(opened.log.Entries().size(), 1u);
        EXPECT_THAT(opened.log.Entries()[0].message, HasSubstr("in memory"));
        ASSERT_EQ(opened.database.Notices().All().size(), 1u);
        // The other outcome of recovery: the problem is StartedInMemory, not MovedAside, because
        // the file stayed where it was.
        EXPECT_EQ(opened.database.Notices().All()[0].problem,
                  platform::SaveProblem::StartedInMemory);
        opened.store.SetInt("k", 1);
        EXPECT_EQ(opened.store.GetInt("k"), 1);
    }
    // Running in memory must leave the file as it was, including after the write above.
    EXPECT_EQ(ReadBytes(File()), "not a database");
    EXPECT_TRUE(MovedAside(File()).empty());
}

TEST_F(SqliteKeyValueStoreTest, FolderThatCannotBeCreatedFallsBackToMemory) {
    const fs::path blocker = _folder.Path() / "blocker";
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the permissions are.
    WriteBytes(blocker, "a file where the folder should be");
    const fs::path file = blocker / "save.db";

    OpenedStore opened(file);
    EXPECT_TRUE(opened.database.InMemory());
    ASSERT_EQ(opened.log.Entries().size(), 1u);
    EXPECT_THAT(opened.log.Entries()[0].message, HasSubstr("'" + file.string() + "'"));
    EXPECT_THAT(opened.log.Entries()[0].message, HasSubstr("in memory"));
    opened.store.SetString("k", "this session only");
    EXPECT_EQ(opened.store.GetString("k"), "this session only");
    // The obstacle is not the save file itself, so it must be neither moved nor changed.
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

TEST_F(SqliteKeyValueStoreTest, RepeatedDamageKeepsEveryDamagedFile) {
    // Each round damages the same path and opens it once. The second file needs a name different
    // from the first, or the move would replace the copy kept earlier.
    WriteBytes(File(), "first damage");
    EXPECT_EQ(OpenedStore(File()).log.Entries().size(), 1u);
    WriteBytes(File(), "second damage");
    EXPECT_EQ(OpenedStore(File()).log.Entries().size(), 1u);

    std::vector<std::string> kept;
    for (const auto& moved : MovedAside(File())) {
        kept.push_back(ReadBytes(moved));
    }
    EXPECT_THAT(kept, testing::UnorderedElementsAre("first damage", "second damage"));
}

TEST_F(SqliteKeyValueStoreTest, MalformedRowsReadAsAbsentAndAreLogged) {
    // Rows the store itself would not write. The cases show the kind codes: 1 for an int, 2 for a
    // float held as an integer bit pattern, 3 for a text, and 9 for none of them.
    const struct {
        const char* key;
        std::int64_t kind;
        // Pasted into the statement as a literal, so that SQLite stores it with the type it is
        // written in: 'abc' as text, 1.5 as a real. For range, 4294967296 is 2 to the power 32,
        // which would become 0 if cut to 32 bits, and -1 lies below the lowest bit pattern.
        const char* valueSql;
        bool (*readsDefault)(const KeyValueStore& store, std::string_view key);
    } kCases[] = {
        {"int held as text", 1, "'abc'",
         [](const KeyValueStore& s, std::string_view k) { return s.GetInt(k, 7) == 7; }},
        {"int out of range", 1, "4294967296",
         [](const KeyValueStore& s, std::string_view k) { return s.GetInt(k, 7) == 7; }},
        {"float held as real", 2, "1.5",
         [](const KeyValueStore& s, std::string_view k) { return s.GetFloat(k, 2.5f) == 2.5f; }},
        {"float pattern out of range", 2, "-1",
         [](const KeyValueStore& s, std::string_view k) { return s.GetFloat(k, 2.5f) == 2.5f; }},
        {"text held as int", 3, "5",
         [](const KeyValueStore& s, std::string_view k) { return s.GetString(k, "d") == "d"; }},
        {"unknown kind", 9, "1",
         [](const KeyValueStore& s, std::string_view k) { return s.GetInt(k, 7) == 7; }},
    };
    OpenedStore opened(File());
    for (const auto& c : kCases) {
        // Goes straight to the database, since the store's setters have no way to write a kind and
        // a value that disagree.
        opened.database
            .Prepare("INSERT INTO key_values (key, kind, value) VALUES (?1, ?2, " +
                     std::string(c.valueSql) + ")")
            .BindBytes(1, c.key)
            .BindInt64(2, c.kind)
            .Step();
    }
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.key);
        // Emptied for each row, so the single entry found below must come from this read.
        opened.log.Clear();
        EXPECT_TRUE(c.readsDefault(opened.store, c.key));
        ASSERT_EQ(opened.log.Entries().size(), 1u);
        EXPECT_THAT(opened.log.Entries()[0].message, HasSubstr(File().string()));
        EXPECT_THAT(opened.log.Entries()[0].message, HasSubstr(std::string("'") + c.key + "'"));
    }
    opened.store.SetInt("well formed", 3);
    opened.log.Clear();
    // A listing leaves out the malformed rows without giving up on the rest, and logs one entry
    // for each: six rows, six entries, and just "well formed" returned.
    const platform::StoredEntries listed = opened.store.Entries();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.begin()->first, "well formed");
    EXPECT_EQ(opened.log.Entries().size(), std::size(kCases));
}

// Entries lays the session's copies over the current file. Keys the session has touched keep the
// state it saw, and the others come from the file as it is now.
TEST_F(SqliteKeyValueStoreTest, SessionEntriesAreTheFileUnderTheSessionsCopies) {
    OpenedStore opened(File());
    opened.store.SetInt("read", 1);
    opened.store.SetString("file only", "kept");
    platform::SessionKeyValueStore session(opened.database, opened.log);
    // The session copies what it reads; the file changed behind it does not change the copy.
    EXPECT_EQ(session.GetInt("read"), 1);
    // Asking for a missing key is remembered as well. The session goes on treating it as absent
    // after the file gains a value for it, so the listing below leaves it out.
    EXPECT_FALSE(session.HasKey("read as absent"));
    session.SetFloat("written", 2.5f);
    opened.store.SetInt("read", 9);
    opened.store.SetInt("read as absent", 4);
    opened.store.SetInt("new in the file", 6);
    // "read" stays 1 although the file now says 9, while "new in the file" appears with 6 because
    // the session had not asked for it before.
    const platform::StoredEntries expected{
        {"file only", "kept"}, {"new in the file", 6}, {"read", 1}, {"written", 2.5f}};
    EXPECT_EQ(session.Entries(), expected);
}

TEST_F(SqliteKeyValueStoreTest, AGroupOfWritesIsCommittedTogether) {
    OpenedStore writer(File());
    OpenedStore reader(File());
    writer.store.SetInt("level", 1);
    writer.store.WriteTogether([&] {
        writer.store.SetInt("level", 2);
        // A group inside a group joins the outer one and must not commit on its own. The reader
        // still finds level 1 after this call has returned.
        writer.store.WriteTogether([&] { writer.store.SetInt("sub-level", 0); });
        writer.store.SetString("reward", "pole");
        // The writer sees its own uncommitted value while the reader keeps the old one. Both hold
        // at once because the connections are separate.
        EXPECT_EQ(writer.store.GetInt("level"), 2);
        EXPECT_EQ(reader.store.GetInt("level"), 1);
        EXPECT_FALSE(reader.store.HasKey("reward"));
    });
    EXPECT_FALSE(writer.database.InTransaction());
    EXPECT_EQ(reader.store.GetInt("level"), 2);
    EXPECT_EQ(reader.store.GetInt("sub-level", -1), 0);
    EXPECT_EQ(reader.store.GetString("reward"), "pole");
}

TEST_F(SqliteKeyValueStoreTest, AGroupThatThrowsLeavesNothingWritten) {
    OpenedStore opened(File());
    opened.store.SetInt("level", 1);
    // The exception must undo both writes and still reach the caller with its own type, not
    // wrapped in a StorageError.
    EXPECT_THROW(opened.store.WriteTogether([&] {
        opened.store.SetInt("level", 2);
        opened.store.SetInt("sub-level", 3);
        throw std::runtime_error("stopped halfway");
    }),
                 std::runtime_error);
    // A transaction left open would make the store refuse the single write below.
    EXPECT_FALSE(opened.database.InTransaction());
    EXPECT_EQ(opened.store.GetInt("level"), 1);
    EXPECT_FALSE(opened.store.HasKey("sub-level"));
    opened.store.SetInt("level", 4);  // single writes work again
    EXPECT_EQ(OpenedStore(File()).store.GetInt("level"), 4);
}

// Every group of a store is all or nothing, not only its first: another connection sees a group
// only when it ends, and a later group that stops half way leaves none of its writes.
TEST_F(SqliteKeyValueStoreTest, EveryGroupOfAStoreIsAllOrNothing) {
    OpenedStore writer(File());
    OpenedStore reader(File());
    const auto expectOnDisk = [&](int value) {
        for (const char* key : {"level", "sub-level", "reward"}) {
            // A missing key reads as 0, so group values must not be 0, or an unwritten key would
            // pass as written.
            EXPECT_EQ(reader.store.GetInt(key), value) << key;
        }
    };
    const auto group = [&](int value, bool stopHalfway) {
        writer.store.WriteTogether([&] {
            writer.store.SetInt("level", value);
            // Checked in the middle of the group, where the reader must still have the value from
            // before: 0 in group 1 and 1 in groups 2 and 3. This works only while successive
            // groups use different values.
            EXPECT_NE(reader.store.GetInt("level"), value) << "group " << value << " is not whole";
            writer.store.SetInt("sub-level", value);
            if (stopHalfway) {
                // Stops after two of the three writes, so there is something to undo. If they were
                // kept, "level" and "sub-level" would read 2 beside a "reward" of 1.
                throw std::runtime_error("stopped halfway");
            }
            writer.store.SetInt("reward", value);
        });
    };
    group(1, false);
    expectOnDisk(1);
    EXPECT_THROW(group(2, true), std::runtime_error);
    EXPECT_FALSE(writer.database.InTransaction());
    expectOnDisk(1);
    // A group that follows a failed one must again commit in full, which shows that the rollback
    // left the store ready for use.
    group(3, false);
    expectOnDisk(3);
    EXPECT_FALSE(writer.database.InTransaction());
}

TEST_F(SqliteKeyValueStoreTest, AGroupInsideAnotherTransactionIsRefused) {
    OpenedStore opened(File());
    // This transaction was not started by WriteTogether, so the group cannot join it as a nested
    // group joins its outer one: whether its writes last would be up to someone else.
    opened.database.Prepare("BEGIN").Step();
    bool ran = false;
    EXPECT_THAT(StorageErrorOf([&] { opened.store.WriteTogether([&] { ran = true; }); }),
                HasSubstr("would not be committed"));
    // The refusal comes before the callback is called, so none of its side effects happen.
    EXPECT_FALSE(ran);
    opened.database.Prepare("ROLLBACK").Step();
}

}  // namespace
