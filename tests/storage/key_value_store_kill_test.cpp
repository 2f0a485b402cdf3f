// The kill test: a child process commits a counter in a loop and is killed at random moments.
// Every write it acknowledged must be found afterwards (or the one after it, committed but not
// yet acknowledged), in a database that passes its quick check.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/error_log.h"
#include "core/random.h"
#include "storage/sqlite_database.h"
#include "storage/sqlite_key_value_store.h"
#include "support/emulation.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ErrorLog;
using platform::SqliteDatabase;
using platform::SqliteKeyValueStore;

// Trials in all, run as kShards tests of their own (so a parallel test run spreads them), each
// with its own seed and file. Forking a sanitized process costs about ten times as much, so the
// sanitizer build runs a fifth of them, and an emulator, where each is many times slower, fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 400;
#else
constexpr int kTrials = 2000;
#endif
constexpr int kEmulatedTrials = 100;
constexpr int kShards = 4;
constexpr std::uint64_t kSeed = 20240117;
// Kill delay, drawn uniformly in [0, this) microseconds. Counted from the fork in every
// kTrialsPerOpeningKill-th trial, so the kill can land while the child opens the database, and
// from the child's first acknowledged commit in the others, so it lands amid commits however
// fast the machine is.
constexpr int kMaxKillDelayMicroseconds = 5000;
constexpr int kTrialsPerOpeningKill = 4;
// The file is removed every this many trials, so kills also land while a new file is created.
constexpr int kTrialsPerFile = 50;

// Exit codes of a child that stopped before it was killed.
constexpr int kChildFoundDamage = 10;
constexpr int kChildCouldNotAcknowledge = 11;
constexpr int kChildStoreFailed = 12;

// Runs in the child: commits counter values after the last one saved, acknowledging each to the
// parent once SetInt has returned. Ends only by being killed, or through _exit on a failure.
[[noreturn]] void CommitCounterUntilKilled(const fs::path& file, int acknowledgements) {
    try {
        ErrorLog log;
        SqliteDatabase database(file, log);
        if (!log.Empty()) {
            _exit(kChildFoundDamage);
        }
        SqliteKeyValueStore store(database, log);
        for (int value = store.GetInt("counter", -1) + 1;; ++value) {
            store.SetInt("counter", value);
            if (write(acknowledgements, &value, sizeof value) != sizeof value) {
                _exit(kChildCouldNotAcknowledge);
            }
        }
    } catch (...) {
        _exit(kChildStoreFailed);
    }
}

struct KilledChild {
    int status = 0;                 // from waitpid
    std::vector<int> acknowledged;  // values, in order
};

// When to kill the child.
struct KillMoment {
    bool afterFirstCommit = false;  // else counted from the fork
    std::chrono::microseconds delay{0};
};

// Forks a committing child, kills it with SIGKILL at the moment and collects what it
// acknowledged. No database connection is open in this process across the fork.
KilledChild RunAndKill(const fs::path& file, KillMoment moment) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        CommitCounterUntilKilled(file, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    KilledChild result;
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        close(pipeEnds[0]);
        return result;
    }
    // Acknowledgements are 4-byte writes, below PIPE_BUF, so each arrives whole.
    int value = 0;
    if (moment.afterFirstCommit && read(pipeEnds[0], &value, sizeof value) == sizeof value) {
        result.acknowledged.push_back(value);
    }
    std::this_thread::sleep_for(moment.delay);
    kill(child, SIGKILL);
    waitpid(child, &result.status, 0);
    while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
        result.acknowledged.push_back(value);
    }
    close(pipeEnds[0]);
    return result;
}

void RemoveDatabase(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(fs::path(file) += suffix);
    }
}

class KeyValueStoreKillTest : public testing::TestWithParam<int> {};

TEST_P(KeyValueStoreKillTest, AcknowledgedCommitsSurviveSigkill) {
    const TempFolder folder(MemoryBackedTempBase());
    const fs::path file = folder.Path() / "save.db";
    const std::uint64_t seed = kSeed + static_cast<std::uint64_t>(GetParam());
    platform::Random random(seed);
    int saved = -1;  // counter value found after the last trial; -1 when absent
    int killedAmidCommits = 0;
    int foundUnacknowledgedCommit = 0;
    const int trials = TrialCount(kTrials, kEmulatedTrials) / kShards;
    const auto start = std::chrono::steady_clock::now();

    for (int trial = 0; trial < trials; ++trial) {
        if (trial % kTrialsPerFile == 0) {
            RemoveDatabase(file);
            saved = -1;
        }
        const KillMoment moment{
            trial % kTrialsPerOpeningKill != 0,
            std::chrono::microseconds(random.Range(0, kMaxKillDelayMicroseconds))};
        SCOPED_TRACE("seed " + std::to_string(seed) + ", trial " + std::to_string(trial) +
                     ", killed " + std::to_string(moment.delay.count()) + " us after " +
                     (moment.afterFirstCommit ? "the first commit" : "the fork"));
        const KilledChild child = RunAndKill(file, moment);
        ASSERT_TRUE(WIFSIGNALED(child.status))
            << "the child stopped on its own with exit code " << WEXITSTATUS(child.status) << " ("
            << kChildFoundDamage << ": it found the database damaged, " << kChildCouldNotAcknowledge
            << ": its acknowledgement failed, " << kChildStoreFailed << ": the store threw)";
        for (std::size_t i = 0; i < child.acknowledged.size(); ++i) {
            ASSERT_EQ(child.acknowledged[i], saved + 1 + static_cast<int>(i));
        }
        const int lastAcknowledged = child.acknowledged.empty() ? saved : child.acknowledged.back();

        ErrorLog log;
        SqliteDatabase database(file, log);
        ASSERT_TRUE(log.Empty()) << log.Entries().front().message;
        ASSERT_FALSE(database.InMemory());
        auto check = database.Prepare("PRAGMA quick_check");
        ASSERT_TRUE(check.Step());
        ASSERT_EQ(check.ColumnBytes(0), "ok");
        const int found = SqliteKeyValueStore(database, log).GetInt("counter", -1);
        ASSERT_TRUE(found == lastAcknowledged || found == lastAcknowledged + 1)
            << "found " << found << ", last acknowledged " << lastAcknowledged;

        killedAmidCommits += child.acknowledged.empty() ? 0 : 1;
        foundUnacknowledgedCommit += found == lastAcknowledged + 1 ? 1 : 0;
        saved = found;
    }

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf(
        "[ kill test ] %d trials in %.2f s; %d killed after committing, %d with a commit "
        "not yet acknowledged\n",
        trials, elapsed.count(), killedAmidCommits, foundUnacknowledgedCommit);
    // Every trial but those that kill while the database opens (trials 0, N, 2N, ...).
    const int openingKills = (trials + kTrialsPerOpeningKill - 1) / kTrialsPerOpeningKill;
    EXPECT_GE(killedAmidCommits, trials - openingKills);
}

INSTANTIATE_TEST_SUITE_P(Shards, KeyValueStoreKillTest, testing::Range(0, kShards));

}  // namespace
