// The interface's font files: each comes from a package the project's package list installs, and
// one that is missing or broken stops the start as missing content does, naming the file and
// where it comes from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "content/content_files.h"
#include "support/temp_folder.h"
#include "window/gl_ui_renderer.h"
#include "window/ui_font_face.h"

namespace {

using ::testing::HasSubstr;

// The packages of scripts/packages.txt, one a line, comments and blank lines left out.
std::set<std::string> ListedPackages() {
    std::ifstream list(ICEFISHING_PACKAGE_LIST);
    std::set<std::string> packages;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && !line.starts_with('#')) {
            packages.insert(line);
        }
    }
    return packages;
}

TEST(UiFontsTest, EveryFaceIsThereAndItsPackageIsListed) {
    const std::set<std::string> listed = ListedPackages();
    ASSERT_FALSE(listed.empty()) << ICEFISHING_PACKAGE_LIST;
    const window::UiFontFiles fonts;
    for (const window::FontFile& face : {fonts.regular, fonts.bold, fonts.italic}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(face.path)) << face.path;
        EXPECT_TRUE(listed.contains(face.debianPackage))
            << face.path << " comes from " << face.debianPackage
            << ", which scripts/packages.txt does not list";
    }
}

TEST(UiFontsTest, AMissingOrBrokenFaceIsBadContentNamingTheFileAndItsPackage) {
    const TempFolder folder;
    std::ofstream(folder.Path() / "broken.ttf") << "not a font";
    // A real face cut short: its table directory is whole, its tables are not.
    std::ifstream whole(window::UiFontFiles{}.regular.path, std::ios::binary);
    std::string start(2000, '\0');
    whole.read(start.data(), static_cast<std::streamsize>(start.size()));
    std::ofstream(folder.Path() / "truncated.ttf", std::ios::binary) << start;
    for (const auto& [name, problem] :
         {std::pair{"missing.ttf", "no such file"}, std::pair{"broken.ttf", "not a TrueType font"},
          std::pair{"truncated.ttf", "not a TrueType font"}}) {
        const window::FontFile face{folder.Path() / name, "fonts-dejavu-extra"};
        try {
            window::UiFontFace font(face);
            ADD_FAILURE() << name << " was read as a font";
        } catch (const platform::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(face.path.string() + ": " + problem));
            EXPECT_THAT(error.what(), HasSubstr("the Debian package fonts-dejavu-extra"));
        }
    }
}

}  // namespace
