// The content file facade: the root from the environment or the built-in repository folder, an
// installed source (a package's assets) in its place, reading by relative path, and refusing
// paths that leave the root.
#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "content/content_files.h"
#include "support/temp_folder.h"

namespace {

using platform::ContentError;
using platform::ReadContentFile;
using ::testing::HasSubstr;

// Checks how content paths become file text or an error, using a fresh folder that this
// environment variable names as the root. Tests put files there with `Write`, read them through
// `ReadContentFile`, and turn a thrown error into text with `ErrorOf`. The variable and the
// installed content source both outlast a single test, so the fixture restores the first and the
// test that installs a source removes it again.
constexpr const char* kRootVariable = "ICEFISHING_CONTENT_DIR";

// Points the content root at a fresh folder for one test and restores the variable afterwards.
class ContentFilesTest : public ::testing::Test {
  protected:
    ContentFilesTest() {
        // The value is copied into a string because the pointer from `getenv` may become invalid
        // once `setenv` changes the variable.
        if (const char* previous = getenv(kRootVariable)) {
            _previous = previous;
        }
        setenv(kRootVariable, folder.Path().c_str(), 1);
    }
    ~ContentFilesTest() override {
        // Runs before `folder` is destroyed, so the variable no longer names the folder by then. A
        // variable that was unset is removed again rather than left empty.
        if (_previous) {
            setenv(kRootVariable, _previous->c_str(), 1);
        } else {
            unsetenv(kRootVariable);
        }
    }

    void Write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it. Binary mode keeps line ends as given.
        std::ofstream(folder.Path() / relative, std::ios::binary) << text;
    }

    // The message of the ContentError that reading `path` throws.
    static std::string ErrorOf(const std::string& path) {
        // Only `ContentError` is caught; another exception fails the test. A read that succeeds
        // gives "", which matches none of the expected messages.
        try {
            ReadContentFile(path);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    TempFolder folder;

  private:
    // Empty when the variable was not set at all, which differs from being set to "".
    std::optional<std::string> _previous;
};

TEST_F(ContentFilesTest, ReadsFilesUnderTheConfiguredRoot) {
    Write("levels.json", "{\"levels\": []}\n");
    Write("fish/tints.json", "");
    EXPECT_EQ(platform::ContentRoot(), folder.Path());
    EXPECT_EQ(ReadContentFile("levels.json"), "{\"levels\": []}\n");
    // An empty file is valid content and gives an empty string, not an error.
    EXPECT_EQ(ReadContentFile("fish/tints.json"), "");
    EXPECT_EQ(ReadContentFile("./fish/tints.json"), "");
}

TEST_F(ContentFilesTest, MissingFileNamesTheFileAndWhereItWasLooked) {
    const std::string message = ErrorOf("levels.json");
    EXPECT_THAT(message, HasSubstr("content/levels.json: no such file"));
    EXPECT_THAT(message, HasSubstr(folder.Path().string()));
    // A folder exists under this name, yet it is reported like a missing file.
    std::filesystem::create_directory(folder.Path() / "folder");
    EXPECT_THAT(ErrorOf("folder"), HasSubstr("content/folder: no such file"));
}

TEST_F(ContentFilesTest, PathsThatLeaveTheRootAreRefused) {
    Write("inside.json", "{}");
    // A file just outside the root that an escaping path would reach.
    std::ofstream(folder.Path().parent_path() / "outside.json") << "{}";
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"", "content file path is empty"},
        {"/etc/passwd",
         "/etc/passwd: expected a path relative to the content folder, not an absolute one"},
        {"../outside.json",
         "content/../outside.json: expected a path inside the content folder, without '..'"},
        {"sub/../../outside.json",
         "content/sub/../../outside.json: expected a path inside the content folder, without "
         "'..'"},
        {"sub/../inside.json",
         "content/sub/../inside.json: expected a path inside the content folder, without '..'"},
    };
    // The last case would resolve to a file that exists inside the root, and is still refused: a
    // '..' is enough, wherever the path ends up.
    for (const Case& bad : cases) {
        EXPECT_EQ(ErrorOf(bad.path), bad.message) << bad.path;
    }
    // This file lies beside the temporary folder, not in it, so the test deletes it itself.
    std::filesystem::remove(folder.Path().parent_path() / "outside.json");
}

TEST_F(ContentFilesTest, WithoutTheVariableTheRepositoryContentIsRead) {
    // An empty variable counts as an unset one. The change takes effect although the fixture had
    // already set a root.
    for (const bool setEmpty : {false, true}) {
        if (setEmpty) {
            setenv(kRootVariable, "", 1);
        } else {
            unsetenv(kRootVariable);
        }
        EXPECT_EQ(platform::ContentRoot().filename(), "content");
        EXPECT_THAT(ReadContentFile("levels.json"), HasSubstr("\"randomObjectives\""));
    }
}

TEST_F(ContentFilesTest, AnInstalledSourceIsReadInsteadOfTheFolderAndChecksPathsTheSame) {
    Write("levels.json", "from the folder");
    std::string asked;
    // The lambda holds a reference to the local `asked`, so it must not stay installed after this
    // test. Returning no value means the package lacks the file.
    platform::SetContentSource([&asked](const std::string& path) -> std::optional<std::string> {
        asked = path;
        if (path == "levels.json") {
            return "from the package";
        }
        return std::nullopt;
    });
    EXPECT_EQ(ReadContentFile("levels.json"), "from the package");
    EXPECT_EQ(asked, "levels.json");
    EXPECT_EQ(ErrorOf("fish.json"), "content/fish.json: no such file in the package");
    // Clears the "fish.json" left by the previous read, so that an empty `asked` below proves the
    // source was not called.
    asked.clear();
    EXPECT_THAT(ErrorOf("../levels.json"), HasSubstr("without '..'"));
    EXPECT_EQ(asked, "") << "a refused path never reaches the source";
    // An empty source brings back reading from the folder and drops the reference to `asked`.
    platform::SetContentSource({});
    EXPECT_EQ(ReadContentFile("levels.json"), "from the folder");
}

}  // namespace
