/*
 * Checks loading models and their textures by path, first from files held in memory and then from
 * the real content folder. PackagedFiles puts a map in place of the content source, so a test can
 * replace, add or erase a file between two loads and see what the loader notices. ErrorOf turns a
 * failed load into a text to compare. The last test reads the content folder and so relies on the
 * earlier ones having taken their source away.
 */
#include "model/model_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/content_files.h"
#include "model/skeleton_pose.h"
#include "support/test_model.h"

namespace {

// A 1 x 1 PNG.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\0\0\0\0\x3a\x7e\x9b\x55\0\0\0\nIDATx"
    "\x9c\x63\x60\0\0\0\x02\0\x01\x48\xaf\xa4\x71\0\0\0\0IEND\xae\x42\x60\x82",
    67);

// Serves `files` as the content source while it lives.
class PackagedFiles {
  public:
    // The map is held by reference: an edit made by a test is seen by the next load, and the map
    // has to outlive this object, so the tests declare it first.
    explicit PackagedFiles(std::map<std::string, std::string>& files) {
        platform::SetContentSource([&files](const std::string& path) -> std::optional<std::string> {
            const auto found = files.find(path);
            return found == files.end() ? std::nullopt : std::optional(found->second);
        });
    }
    // Left in place, the lambda would refer to a map that is gone.
    ~PackagedFiles() { platform::SetContentSource({}); }
};

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::ContentError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ModelFilesTest, LoadsAModelOnceWhileItsBytesStayTheSame) {
    std::map<std::string, std::string> files{
        {"assets/strip.glb", test_model::WriteGlb(test_model::SkinnedStrip())},
        {"assets/strip.png", kPng}};
    const PackagedFiles source(files);
    const auto first = platform::LoadModelFile("assets/strip.glb");
    EXPECT_EQ(first->material->texture, "assets/strip.png");
    EXPECT_EQ(platform::LoadModelFile("assets/strip.glb"), first);

    // Same path, other bytes: a model kept by path alone would come back as the strip. The
    // triangle has no skeleton, which shows that the new bytes were read.
    files["assets/strip.glb"] = test_model::WriteGlb(test_model::RigidTriangle());
    const auto changed = platform::LoadModelFile("assets/strip.glb");
    EXPECT_NE(changed, first);
    EXPECT_TRUE(changed->skeleton.Empty());
}

// One model file meets a texture that is absent, broken, good and absent again. Each step builds
// on the files left by the one before, so their order matters.
TEST(ModelFilesTest, AMissingOrBrokenTextureNamesTheModelAndTheTexture) {
    std::map<std::string, std::string> files{
        {"assets/strip.glb", test_model::WriteGlb(test_model::SkinnedStrip())}};
    const PackagedFiles source(files);
    EXPECT_EQ(ErrorOf([] { platform::LoadModelFile("assets/strip.glb"); }),
              "content/assets/strip.glb: its texture: content/assets/strip.png: no such file in "
              "the package");
    files["assets/strip.png"] = "not a png";
    EXPECT_THAT(ErrorOf([] { platform::LoadModelFile("assets/strip.glb"); }),
                ::testing::StartsWith("content/assets/strip.glb: its texture: "
                                      "content/assets/strip.png: expected a PNG image"));
    EXPECT_THAT(ErrorOf([] { platform::CheckPngFile("assets/strip.png"); }),
                ::testing::StartsWith("content/assets/strip.png: expected a PNG image"));
    files["assets/strip.png"] = kPng;
    // The earlier failures must not stick: once the texture is good, the same model loads.
    EXPECT_NO_THROW(platform::LoadModelFile("assets/strip.glb"));
    // The model is kept, its texture checked again.
    files.erase("assets/strip.png");
    EXPECT_THAT(ErrorOf([] { platform::LoadModelFile("assets/strip.glb"); }),
                ::testing::HasSubstr("its texture: content/assets/strip.png: no such file"));
    EXPECT_EQ(ErrorOf([] { platform::LoadModelFile("assets/none.glb"); }),
              "content/assets/none.glb: no such file in the package");
}

}  // namespace

// The content's skinned models: at the rest pose every joint stands where it was bound, so the
// skinning matrices are the identity (the joints' order, parents and rotations read right).
TEST(ModelFilesTest, TheContentsSkinnedModelsRestAtTheirBindPose) {
    // Counted so that the test cannot pass by finding no skinned model at all.
    int skinned = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(platform::ContentRoot() / "assets")) {
        if (file.path().extension() != ".glb") {
            continue;
        }
        const auto model = platform::LoadModelFile("assets/" + file.path().filename().string());
        if (model->skeleton.Empty()) {
            continue;
        }
        ++skinned;
        std::vector<glm::mat4> matrices;
        platform::SkinningMatrices(model->skeleton, platform::RestPose(model->skeleton), matrices);
        for (std::size_t joint = 0; joint < matrices.size(); ++joint) {
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 4; ++row) {
                    // glm matrices are indexed column first. The tolerance leaves room for float
                    // rounding along the chain of joints.
                    EXPECT_NEAR(matrices[joint][column][row], column == row ? 1.0f : 0.0f, 1e-4f)
                        << file.path().filename() << " joint "
                        << model->skeleton.joints[joint].name;
                }
            }
        }
    }
    EXPECT_GE(skinned, 2);  // the angler and the fish
}
