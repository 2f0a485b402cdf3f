/*
 * Turns JSON text into the list of camera placements. ReadCamera appends one placement per entry
 * and fills it field by field, checking each value as it is read, and the finished list goes back
 * to the caller by value. The checks on the name and on the look distance also use what was read
 * earlier, so the order of the reads matters.
 */
#include "scene/camera_content_loader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/content_files.h"

namespace {

constexpr std::string_view kSpaceNames = "World, Target";
constexpr std::string_view kSpaceExpected = "one of World, Target";

std::optional<std::int32_t> ParseSpace(std::string_view name) {
    if (name == "World") {
        return static_cast<std::int32_t>(platform::OffsetSpace::World);
    }
    if (name == "Target") {
        return static_cast<std::int32_t>(platform::OffsetSpace::Target);
    }
    return std::nullopt;
}

// The nearest the camera comes to the point it looks at as the character turns: an offset in
// world axes stays put while the point turns with the character, and one in the character's
// axes turns with it; either way only heights and distances from the character's axis are
// kept.
float NearestLookDistance(const CameraPlacement& camera) {
    const float height = camera.offset.y - camera.lookAt.y;
    // `across` compares distances from the character's axis, as if the point had turned to the
    // camera's side. With World offset (3, 2, 0) and lookAt (0, 2, 3) the two lie 4.24 apart now,
    // but at some heading they meet: height 0, across 3 - 3 = 0, result 0.
    const float across = glm::length(glm::vec2(camera.offset.x, camera.offset.z)) -
                         glm::length(glm::vec2(camera.lookAt.x, camera.lookAt.z));
    if (camera.offsetSpace == platform::OffsetSpace::Target) {
        return glm::length(camera.offset - camera.lookAt);
    }
    return std::sqrt(height * height + across * across);
}

void ReadCamera(JsonFields& entry, CameraContent& content) {
    // The placement joins the list before its name is read, so the count below includes the camera
    // itself and only a count above 1 means a duplicate.
    CameraPlacement& camera = content.cameras.emplace_back();
    const std::string names =
        "one of FollowCam, ThirdPersonCam, IceCuttingCam, FishingLeftCam, "
        "FishingRightCam, FtueCam, not placed before";
    entry.Require("name", names);
    entry.Read("name", camera.name);
    const bool known = std::find(kRigCameraNames.begin(), kRigCameraNames.end(), camera.name) !=
                       kRigCameraNames.end();
    const bool placedBefore =
        std::count_if(content.cameras.begin(), content.cameras.end(),
                      [&](const CameraPlacement& other) { return other.name == camera.name; }) > 1;
    entry.Expect(known && !placedBefore, "name", names);

    const std::string within = "an array of 3 numbers [x, y, z] within " +
                               std::to_string(static_cast<int>(kMaxCameraDistance)) +
                               " units of the character";
    entry.Require("offset", within);
    entry.Read("offset", camera.offset);
    // The limit is on the distance, not on each number: (80, 80, 0) is about 113 units away and is
    // refused.
    entry.Expect(glm::length(camera.offset) <= kMaxCameraDistance, "offset", within);
    // ReadName works on an integer, so the enum passes through one that starts from the
    // placement's current value.
    std::int32_t space = static_cast<std::int32_t>(camera.offsetSpace);
    entry.Require("offsetSpace", kSpaceExpected);
    entry.ReadName("offsetSpace", space, kSpaceNames, ParseSpace);
    camera.offsetSpace = static_cast<platform::OffsetSpace>(space);
    entry.Require("lookAt", within);
    entry.Read("lookAt", camera.lookAt);
    entry.Expect(glm::length(camera.lookAt) <= kMaxCameraDistance, "lookAt", within);
    // This needs the offset, its space and the point together, so it must stay after all three
    // reads.
    entry.Expect(NearestLookDistance(camera) >= kMinLookDistance, "lookAt",
                 "a point at least 0.5 units from the camera at every heading of the character");
    entry.Require("fieldOfView", "a number > 0 and <= 170");
    entry.Read("fieldOfView", camera.fieldOfView, NumberLimit::AboveUpTo(0.0, 170.0));
}

}  // namespace

CameraContent ReadCameraContent(std::string_view text, std::string_view source,
                                MissingFields missing) {
    CameraContent content;
    ReadJsonContent(
        text, source,
        [&content](JsonFields& fields) {
            // At least six, each a camera of the rig placed once: exactly the rig.
            fields.ReadObjects("cameras", kRigCameraNames.size(),
                               [&content](JsonFields& entry) { ReadCamera(entry, content); });
        },
        missing);
    return content;
}

// Passes AreErrors, where ReadCameraContent by itself defaults to KeepDefaults, so the game's own
// file is read strictly.
CameraContent LoadCameraContent() {
    return ReadCameraContent(platform::ReadContentFile(kCamerasFile),
                             platform::ContentDisplayName(kCamerasFile), MissingFields::AreErrors);
}
