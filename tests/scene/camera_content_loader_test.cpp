// Reading the virtual cameras' placements: the authored file places the whole rig, and each kind
// of bad content is refused with the file, the field and what was expected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/content_files.h"
#include "scene/camera_content_loader.h"

namespace {

using platform::ContentError;
using ::testing::HasSubstr;

// The name under which the text is reported; the tests that pass it hand over the text themselves.
constexpr const char* kSource = "content/cameras.json";

// Offset, look-at point and field of view are pasted in as raw JSON, so a case can pass an array
// that is too short; the name and the space are put in quotes. The defaults are valid together, so
// a case that changes one argument fails for that one alone.
std::string Camera(const std::string& name, const std::string& offset = "[0, 5, -10]",
                   const std::string& lookAt = "[0, 1, 0]", const std::string& space = "World",
                   const std::string& fieldOfView = "60") {
    return R"({"name": ")" + name + R"(", "offset": )" + offset + R"(, "offsetSpace": ")" + space +
           R"(", "lookAt": )" + lookAt + R"(, "fieldOfView": )" + fieldOfView + "}";
}

// The rig with its first camera written as `first`.
std::string Rig(const std::string& first) {
    // The given camera comes first, so its errors are reported under cameras[0]. With the five
    // others it makes the six a rig needs, and the rig is complete only if it is the FollowCam.
    std::string text = R"({"cameras": [)" + first;
    for (const char* name :
         {"ThirdPersonCam", "IceCuttingCam", "FishingLeftCam", "FishingRightCam", "FtueCam"}) {
        text += "," + Camera(name);
    }
    return text + "]}";
}

// Gives an empty text when the content is accepted. That contains no file name, so a bad case that
// slips through fails the checks below.
std::string ErrorOf(const std::string& text) {
    try {
        ReadCameraContent(text, kSource, MissingFields::AreErrors);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "";
}

TEST(CameraContentLoaderTest, TheAuthoredFilePlacesEveryCameraOfTheRigOnce) {
    const CameraContent content = LoadCameraContent();
    // The equal count, together with one match for each name, rules out extra cameras and repeated
    // ones.
    ASSERT_EQ(content.cameras.size(), kRigCameraNames.size());
    for (const std::string_view name : kRigCameraNames) {
        EXPECT_EQ(std::count_if(content.cameras.begin(), content.cameras.end(),
                                [&](const CameraPlacement& camera) { return camera.name == name; }),
                  1)
            << name;
    }
}

TEST(CameraContentLoaderTest, ReadsEachField) {
    // The values differ from the defaults of Camera(), e.g. 45 against 60 and Target against
    // World, so a field taken from another camera of the rig would show. They are exact in binary,
    // which allows plain equality.
    const CameraContent content =
        ReadCameraContent(Rig(Camera("FollowCam", "[1, 2, 3]", "[0, 0.5, 2]", "Target", "45")),
                          kSource, MissingFields::AreErrors);
    const CameraPlacement& first = content.cameras.front();
    EXPECT_EQ(first.name, "FollowCam");
    EXPECT_EQ(first.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(first.offsetSpace, platform::OffsetSpace::Target);
    EXPECT_EQ(first.lookAt, glm::vec3(0, 0.5f, 2));
    EXPECT_EQ(first.fieldOfView, 45.0f);
}

TEST(CameraContentLoaderTest, BadContentIsRefusedNamingTheField) {
    struct Case {
        std::string text;
        const char* message;
    };
    // A second FtueCam is reported at cameras[5], where the name comes up again, not at the first
    // one. In the World case [0, 1, 2] and [2, 1, 0] are about 2.8 units apart as written, but
    // both lie at height 1 and 2 units from the vertical axis, so a quarter turn brings them
    // together. With Target the two points have to coincide as written to be refused.
    const Case cases[] = {
        {R"({"cameras": [)" + Camera("FollowCam") + "]}",
         "field 'cameras': expected a list of at least 6 objects"},
        {Rig(Camera("SideCam")), "field 'cameras[0].name': expected one of FollowCam"},
        {Rig(Camera("FtueCam")), "field 'cameras[5].name': expected one of FollowCam"},
        {Rig(Camera("FollowCam", "[0, 5]")), "field 'cameras[0].offset': expected an array of 3"},
        {Rig(Camera("FollowCam", "[0, 500, 0]")),
         "field 'cameras[0].offset': expected an array of 3 numbers [x, y, z] within 100 units"},
        {Rig(Camera("FollowCam", "[0, 5, -10]", "[0, 1, 0]", "Side")),
         "field 'cameras[0].offsetSpace': expected one of World, Target"},
        {Rig(Camera("FollowCam", "[0, 1, 2]", "[0, 1, 2]", "Target")),
         "field 'cameras[0].lookAt': expected a point at least 0.5 units from the camera"},
        // In world axes the point turns with the character onto the camera's place.
        {Rig(Camera("FollowCam", "[0, 1, 2]", "[2, 1, 0]", "World")),
         "field 'cameras[0].lookAt': expected a point at least 0.5 units from the camera"},
        {Rig(Camera("FollowCam", "[0, 5, -10]", "[0, 1, 0]", "World", "0")),
         "field 'cameras[0].fieldOfView': expected a number > 0 and <= 170"},
        {Rig(Camera("FollowCam", "[0, 5, -10]", "[0, 1, 0]", "World", "180")),
         "field 'cameras[0].fieldOfView': expected a number > 0 and <= 170"},
        {R"({"cameras": [{"name": "FollowCam"}]})", "content/cameras.json: field 'cameras'"},
    };
    for (const Case& c : cases) {
        // The messages are matched in part, because the value found or a list of names may follow.
        const std::string message = ErrorOf(c.text);
        EXPECT_THAT(message, HasSubstr(kSource)) << c.text;
        EXPECT_THAT(message, HasSubstr(c.message)) << c.text;
    }
}

}  // namespace
