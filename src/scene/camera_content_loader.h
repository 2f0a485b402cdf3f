// Loads the virtual cameras' placements from content/cameras.json: for each of the six cameras
// of the rig, where it stands from the character and what it looks at, and its lens:
//   {"cameras": [{"name": "FollowCam", "offset": [x, y, z], "offsetSpace": "World",
//                 "lookAt": [x, y, z], "fieldOfView": 60}, ...]}
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "render_model/virtual_camera.h"
#include "scene/json_fields.h"

// The content file of the cameras, relative to the content root.
inline constexpr std::string_view kCamerasFile = "cameras.json";

// The rig's cameras by name; the file places each exactly once.
inline constexpr std::array<std::string_view, 6> kRigCameraNames{
    "FollowCam", "ThirdPersonCam", "IceCuttingCam", "FishingLeftCam", "FishingRightCam", "FtueCam"};

// ---- Limits ---- [Units: world units]
// Farthest a camera may stand from the character, and the point it looks at may lie.
inline constexpr float kMaxCameraDistance = 100.0f;
// Nearest a camera may come to the point it looks at, at any heading of the character.
inline constexpr float kMinLookDistance = 0.5f;

struct CameraPlacement {
    std::string name;
    // Where the camera stands from the character, in `offsetSpace`.
    glm::vec3 offset{0.0f};
    platform::OffsetSpace offsetSpace = platform::OffsetSpace::World;
    // The point it looks at, in the character's own axes from its feet.
    glm::vec3 lookAt{0.0f};
    // Vertical field of view. [Units: degrees; Limit: > 0 and <= 170]
    float fieldOfView = 60.0f;
};

struct CameraContent {
    std::vector<CameraPlacement> cameras;
};

// The placements described by `text`; `source` names the text in messages. Throws
// platform::ContentError naming the field and what was expected.
CameraContent ReadCameraContent(std::string_view text, std::string_view source,
                                MissingFields missing = MissingFields::KeepDefaults);

// The game's authored cameras, read from kCamerasFile. Throws platform::ContentError.
CameraContent LoadCameraContent();
