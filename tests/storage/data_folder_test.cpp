// The data folder: which source wins, the XDG fallbacks, and the save file inside it.
#include <gtest/gtest.h>

#include "storage/data_folder.h"
#include "support/scoped_environment.h"

namespace {

namespace fs = std::filesystem;
using platform::DataFolderSources;
using platform::ResolveDataFolder;

// Rows run from the strongest source to the weakest. An override is returned as given, while the
// other two get a folder name added: "/xdg" becomes "/xdg/icefishing", and "/home/ann" becomes
// "/home/ann/.local/share/icefishing". An empty or relative value from those two is passed over.
TEST(DataFolderTest, ResolvesFromTheMostSpecificUsableSource) {
    // A null override or expectation stands for none.
    const struct {
        const char* name;
        const char* override;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    } kCases[] = {
        {"override wins", "/games/ice", "/xdg", "/home/ann", "/games/ice"},
        {"relative override kept as given", "saves", "/xdg", "/home/ann", "saves"},
        {"empty override ignored", "", "/xdg", "/home/ann", "/xdg/icefishing"},
        {"XDG data home", nullptr, "/xdg", "/home/ann", "/xdg/icefishing"},
        {"empty XDG data home", nullptr, "", "/home/ann", "/home/ann/.local/share/icefishing"},
        {"relative XDG data home ignored", nullptr, "xdg", "/home/ann",
         "/home/ann/.local/share/icefishing"},
        {"relative home ignored", nullptr, "", "home/ann", nullptr},
        {"nothing set", nullptr, "", "", nullptr},
    };
    for (const auto& c : kCases) {
        // The two environment values go in unchanged, null included; the override is filled in
        // below just for non-null rows, so an empty override stays distinct from none.
        DataFolderSources sources{std::nullopt, c.xdgDataHome, c.home};
        if (c.override != nullptr) {
            sources.override = c.override;
        }
        // Both branches name the optional type, so a null expectation becomes an empty optional
        // that can be compared with the result.
        const auto expected =
            c.expected != nullptr ? std::optional<fs::path>(c.expected) : std::optional<fs::path>();
        EXPECT_EQ(ResolveDataFolder(sources), expected) << c.name;
    }
}

TEST(DataFolderTest, SaveFileIsSaveDbInTheFolder) {
    EXPECT_EQ(platform::SaveFilePath("/xdg/icefishing"), fs::path("/xdg/icefishing/save.db"));
}

TEST(DataFolderTest, GameDataFolderReadsTheEnvironment) {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", "/from/environment");
    EXPECT_EQ(platform::GameDataFolder(), fs::path("/from/environment/icefishing"));
    // The variable is still set here, so this shows the argument winning over the environment,
    // with nothing appended to it.
    EXPECT_EQ(platform::GameDataFolder(fs::path("/flag")), fs::path("/flag"));
}

}  // namespace
