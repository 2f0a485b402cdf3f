// The camera and steering style used while walking, a value of the tuning record.
#pragma once

#include <array>
#include <cstdint>

#include "core/enum_names.h"

enum class CameraAngle : std::int32_t {
    Follow = 0,       // follow camera, default steering
    ThirdPerson = 1,  // third-person camera and steering
};

constexpr auto EnumNameTable(CameraAngle) {
    using enum CameraAngle;
    return std::to_array<platform::EnumName<CameraAngle>>(
        {{Follow, "Follow"}, {ThirdPerson, "ThirdPerson"}});
}
