// The content files' references to asset files: every model and texture named is read and checked
// at start, and a missing or broken one stops the start with one message naming the field, the
// file and what was expected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/content_files.h"
#include "scene/game_content.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "support/test_model.h"

namespace {

namespace fs = std::filesystem;

// A copy of the authored content in a folder of its own, read as the content root while it lives.
class ContentCopy {
  public:
    // The members are set up in the order they are declared: the authored root is looked up first,
    // then the folder is made, and last the variable is pointed at it. Looked up after the
    // variable had changed, the root could be the new, still empty folder.
    ContentCopy()
        : _root(platform::ContentRoot()),
          _environment("ICEFISHING_CONTENT_DIR", _folder.Path().string()) {
        // The copy is recursive because the models and textures lie in the assets folder below the
        // root; a plain copy would leave that folder out.
        fs::copy(_root, _folder.Path(), fs::copy_options::recursive);
    }

    // Replaces the whole file, or creates it. Binary mode keeps the bytes as given, with no
    // newline translation, and the temporary stream closes at the end of the statement, so a load
    // that follows reads the finished file.
    void Write(const std::string& file, const std::string& bytes) const {
        std::ofstream(_folder.Path() / file, std::ios::binary) << bytes;
    }
    // Replaces `from` with `to` in the text of `file`.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        // Changes the first match only. `from` has to match the file's text exactly, spaces and
        // line breaks included; when it is not found, the assertion ends this method with the file
        // untouched and the test marked as failed.
        std::ifstream in(_folder.Path() / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Write(file, text.replace(at, from.size(), to));
    }
    void Remove(const std::string& file) const { fs::remove(_folder.Path() / file); }
    void Copy(const std::string& from, const std::string& to) const {
        // Without the overwrite option copy_file throws when the target exists, as the authored
        // model of a fish species does.
        fs::copy_file(_folder.Path() / from, _folder.Path() / to,
                      fs::copy_options::overwrite_existing);
    }

  private:
    // The order of these members matters on destruction too: the environment object goes first,
    // and the folder it names after it.
    fs::path _root;
    TempFolder _folder;
    ScopedEnvironment _environment;
};

// Gives the message of a refused load. Another kind of exception is not caught here and fails the
// test; a load that succeeds gives a text that none of the expected messages matches.
std::string LoadError() {
    try {
        LoadGameContent();
    } catch (const platform::ContentError& error) {
        return error.what();
    }
    return "no error";
}

TEST(AssetReferencesTest, TheAuthoredContentLoadsEveryModelOncePerProcess) {
    const GameContent first = LoadGameContent();
    const GameContent second = LoadGameContent();
    // Stops the test when there is no model, since the last check dereferences it.
    ASSERT_TRUE(first.world.character);
    // Compares the model handles, not their contents: the second load has to give the very same
    // model the first one holds.
    EXPECT_EQ(first.world.character.model, second.world.character.model);
    EXPECT_EQ(first.gear.poles.at(1).model.model, second.gear.poles.at(1).model.model);
    EXPECT_EQ(first.gear.baits.at(2).model.path, "assets/bait_2.glb");
    EXPECT_EQ(first.world.iceTexture, "assets/ice.png");
    EXPECT_FALSE(first.world.character.model->skeleton.Empty());
}

// One way to spoil the content, and how the refusal has to begin. `spoil` can work on a const copy
// because its methods change files in the folder, not the object.
struct BrokenAsset {
    const char* name;
    std::function<void(const ContentCopy&)> spoil;
    const char* message;
};

const BrokenAsset kBrokenAssets[] = {
    {"missing model", [](const ContentCopy& c) { c.Remove("assets/hook.glb"); },
     "content/world.json: field 'hook': content/assets/hook.glb: no such file"},
    {"model that is no glb",
     [](const ContentCopy& c) { c.Write("assets/bobber.glb", "glTF and then nothing"); },
     "content/world.json: field 'bobber': content/assets/bobber.glb: expected a binary glTF 2.0 "
     "file: "},
    {"character lacking a clip",
     [](const ContentCopy& c) {
         // The strip has to be readable as a model, so that the load gets as far as looking for
         // the clips and stops there.
         c.Write("assets/angler.glb", test_model::WriteGlb(test_model::SkinnedStrip()));
         c.Copy("assets/snow.png", "assets/strip.png");
     },
     "content/world.json: field 'character': content/assets/angler.glb: expected an animation "
     "clip named 'idle' (for state Walking)"},
    {"fish lacking its swim",
     [](const ContentCopy& c) { c.Copy("assets/hook.glb", "assets/fish_1.glb"); },
     "content/fish.json: field 'species[1].model': content/assets/fish_1.glb: expected a skinned "
     "model"},
    {"texture that is no png", [](const ContentCopy& c) { c.Write("assets/snow.png", "snow"); },
     "content/world.json: field 'textures.snow': content/assets/snow.png: expected a PNG image"},
    {"model named by a path that is no glb",
     [](const ContentCopy& c) { c.Replace("gear.json", "assets/pole_0.glb", "assets/pole_0.png"); },
     "content/gear.json: field 'poles[0].model': expected the content path of a model file "
     "(.glb), e.g. \"assets/hook.glb\", found \"assets/pole_0.png\""},
    {"species without a model",
     [](const ContentCopy& c) {
         // The match starts at the comma that ends the line before, so that taking the field out
         // leaves valid JSON.
         c.Replace("fish.json", ",\n      \"model\": \"assets/fish_0.glb\"", "");
     },
     "content/fish.json: field 'species[0].model': expected the content path of a model file"},
    {"bait model outside the content folder",
     [](const ContentCopy& c) { c.Replace("gear.json", "assets/bait_1.glb", "../bait_1.glb"); },
     "content/gear.json: field 'baits[1].model': content/../bait_1.glb: expected a path inside "
     "the content folder"},
    {"no world file", [](const ContentCopy& c) { c.Remove("world.json"); },
     "content/world.json: no such file"},
};

class BrokenAssetTest : public ::testing::TestWithParam<BrokenAsset> {};

TEST_P(BrokenAssetTest, StopsTheStartWithOneMessageNamingTheFile) {
    // The copy has to live until the load is over, since the content root is redirected only that
    // long.
    const ContentCopy content;
    GetParam().spoil(content);
    EXPECT_THAT(LoadError(), ::testing::StartsWith(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenAssetTest, ::testing::ValuesIn(kBrokenAssets),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // GoogleTest allows only letters, digits and underscores in these
                                 // names: "missing model" becomes "missing_model". The cast is
                                 // needed because isalnum is undefined for a negative char.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(AssetReferencesTest, ContentWrittenByHandMayLeaveTheModelsOut) {
    // The text is parsed directly, not through LoadGameContent: here a model left out gives a
    // reference that tests false, and a texture left out an empty path.
    const WorldContent world = ReadWorldContent(R"({"scenery": {}, "textures": {}})", "world.json");
    EXPECT_FALSE(world.character);
    EXPECT_TRUE(world.iceTexture.empty());
    const GearContent gear = ReadGearContent(
        R"({"poles": [{"name": "P", "color": [1, 1, 1, 1]}], "baits": [{"name": "B", "color": [1, 1, 1, 1]}]})",
        "gear.json");
    EXPECT_FALSE(gear.poles.at(0).model);
}

}  // namespace
