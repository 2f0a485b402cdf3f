// Save problems as the simulator program reports them: one line on standard error naming the
// save file and what happened, for a damaged save, a read-only save or folder and a full disk,
// while the game plays on as it would with a sound save.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "sim_process.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The simulator without the powers that let root pass permission checks, so that read-only
// files and folders bind it as they bind a player.
SimCommand WithoutRootPowers(SimCommand command) {
    if (geteuid() == 0) {
        command.insert(
            command.begin(),
            {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--"});
    }
    return command;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveProblemTest : public ::testing::Test {
  protected:
    fs::path Folder() const { return data.Path() / "save"; }
    fs::path File() const { return Folder() / "save.db"; }
    std::vector<std::string> Options(std::vector<std::string> more) const {
        std::vector<std::string> all{"--data-dir", Folder().string(), "--content",
                                     AuthoredContent().string()};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    // A save from a short game, as an earlier run leaves it.
    void MakeSave() const {
        const SimRun run = RunSimProcess(Options({}));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.errors, "");
    }

    TempFolder data;
};

// The one line the run printed on standard error: the program's name, the file, what happened.
void ExpectOneLineAbout(const SimRun& run, const fs::path& file, const std::string& what) {
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_THAT(run.errors, StartsWith("icefishing-sim: "));
    EXPECT_THAT(run.errors, HasSubstr("'" + file.string() + "'"));
    EXPECT_THAT(run.errors, HasSubstr(what));
}

TEST_F(SaveProblemTest, ADamagedSaveIsReportedAndThePlayIsAsWithANewOne) {
    const SimRun fresh = RunSimProcess(Options({"--autoplay", "1"}));
    ASSERT_EQ(fresh.exitCode, 0) << fresh.errors;
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    std::ofstream(File()) << "not a save";

    const SimRun run = RunSimProcess(Options({"--autoplay", "1"}));
    ExpectOneLineAbout(run, File(), "moved it to '" + File().string() + ".damaged-");
    EXPECT_EQ(run.output, fresh.output);
}

TEST_F(SaveProblemTest, ASaveThatCannotBeWrittenIsReportedOnceAndLeftAsItWas) {
    const struct {
        const char* name;
        fs::perms filePerms;
        fs::perms folderPerms;
        const char* what;
    } kCases[] = {
        {"read-only file", fs::perms::owner_read, fs::perms::owner_all,
         "cannot be written (it is read-only)"},
        {"read-only folder", fs::perms::owner_read | fs::perms::owner_write,
         fs::perms::owner_read | fs::perms::owner_exec, "cannot be written"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        MakeSave();
        const std::string bytes = ReadBytes(File());
        fs::permissions(File(), c.filePerms);
        fs::permissions(Folder(), c.folderPerms);
        // A restart opens the file again: the problem is still told once.
        const SimRun run = RunSimProcess(Options({"--scenario", "-"}), "start\nrestart\nframes 2\n",
                                         WithoutRootPowers(BuiltSim()));
        fs::permissions(Folder(), fs::perms::owner_all);
        ExpectOneLineAbout(run, File(), c.what);
        EXPECT_THAT(run.errors, HasSubstr("nothing is saved this session"));
        EXPECT_EQ(ReadBytes(File()), bytes);
        EXPECT_EQ(fs::status(File()).permissions(), c.filePerms);
    }
}

TEST_F(SaveProblemTest, AFullDiskWhileTheGameRunsIsReportedOnce) {
    MakeSave();
    const fs::path scenario = data.Path() / "writes.txt";
    {
        std::ofstream lines(scenario);
        lines << "start\n";
        for (int i = 0; i < 20; ++i) {
            lines << "store text key" << i << " " << std::string(3000, 'x') << "\n";
        }
        lines << "frames 1\n";
    }
    std::optional<SimProcess> sim;
    {
        // The save's files may not grow past 32 KiB: room to open it, not for all the writes.
        const FileSizeLimit full(32768);
        sim.emplace(Options({"--scenario", scenario.string()}));
    }
    const int code = sim->Finish();
    ExpectOneLineAbout({code, sim->Output(), sim->Errors()}, File(),
                       "progress is kept in memory this session");
}

}  // namespace
