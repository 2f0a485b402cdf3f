// Files read through SDL's streams, as a packaged game reads its assets: the bytes whole, and
// nothing for a file that is not there. Off Android, content and saves stay where they were.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/content_files.h"
#include "support/temp_folder.h"
#include "window/packaged_game.h"

namespace {

TEST(PackagedGameTest, ReadsAFileWholeThroughSdlAndNothingForAMissingOne) {
    const TempFolder folder;
    // Longer than one read, with zero bytes and a line end that must stay as it is.
    std::string bytes(40000, 'x');
    bytes[5] = '\0';
    bytes[39999] = '\r';
    std::ofstream(folder.Path() / "asset.bin", std::ios::binary) << bytes;
    EXPECT_EQ(window::ReadFileThroughSdl((folder.Path() / "asset.bin").string()), bytes);
    EXPECT_EQ(window::ReadFileThroughSdl((folder.Path() / "missing.bin").string()), std::nullopt);
}

TEST(PackagedGameTest, OnADesktopContentAndSavesStayWhereTheyWere) {
    window::UsePackagedContent();
    EXPECT_NE(platform::ReadContentFile("levels.json").find("\"levels\""), std::string::npos);
    EXPECT_EQ(window::PackagedDataFolder(), std::nullopt);
}

}  // namespace
