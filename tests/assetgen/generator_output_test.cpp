// The generator's output: the same bytes on every run, and the same as the files committed in
// content/assets/ (a generator change without scripts/assets fails here).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "asset_catalog.h"
#include "content/content_files.h"
#include "support/temp_folder.h"

namespace {

// Every file of `folder` by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    // The scan stays at the top level of the folder, and a folder that does not exist makes the
    // iterator throw, so the writing has to come first.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The key is the bare file name without its folder, which lets two different temp folders
        // be compared entry by entry.
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(AssetGeneratorTest, TwoRunsWriteTheSameBytes) {
    TempFolder first;
    TempFolder second;
    assetgen::WriteAssets(first.Path() / "assets");
    assetgen::WriteAssets(second.Path() / "assets");
    const auto firstFiles = FolderFiles(first.Path() / "assets");
    const auto secondFiles = FolderFiles(second.Path() / "assets");
    EXPECT_EQ(firstFiles.size(), assetgen::AssetCatalog().size());
    ASSERT_EQ(firstFiles.size(), secondFiles.size());
    // With the sizes already equal, finding each first name in the second map proves that both
    // runs wrote the same set of names.
    for (const auto& [name, bytes] : firstFiles) {
        ASSERT_TRUE(secondFiles.contains(name)) << name;
        // Comparing inside EXPECT_TRUE keeps a failure short: EXPECT_EQ would print both binary
        // files.
        EXPECT_TRUE(bytes == secondFiles.at(name)) << name << " differs between two runs";
    }
}

TEST(AssetGeneratorTest, CommittedAssetsAreTheGeneratorsOutput) {
    const std::filesystem::path committed = platform::ContentRoot() / "assets";
    for (const assetgen::AssetFile& file : assetgen::AssetCatalog()) {
        std::ifstream in(committed / file.name, std::ios::binary);
        ASSERT_TRUE(in) << "content/assets/" << file.name << " is missing: run scripts/assets";
        // The extra parentheses round the first argument keep this from being parsed as a function
        // declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_TRUE(bytes == file.Bytes())
            << "content/assets/" << file.name
            << " is not what the generator makes: run scripts/assets and commit the result";
    }
}

TEST(AssetGeneratorTest, WritingIntoAFileFails) {
    TempFolder folder;
    // The unnamed stream is destroyed at the end of the statement, so the file is closed and on
    // disk before WriteAssets meets it.
    std::ofstream(folder.Path() / "taken") << "a file, not a folder";
    EXPECT_ANY_THROW(assetgen::WriteAssets(folder.Path() / "taken"));
}

}  // namespace
