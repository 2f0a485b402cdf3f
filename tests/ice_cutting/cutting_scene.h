// The phase scene seen from above for the ice cutter: a flat ice mesh, a camera looking straight
// down, the cutter's line and cut-mask material. Fingers go through queued pointer events at the
// pixels where the wanted world points appear, one frame per event.
//
// The camera is orthographic over a square 1024-pixel display, 8 world units either side of the
// world origin, so a pixel is 1/64 of a world unit and x = 0 and x = 1 come back from a ray hit
// exactly: distances like the closing distance 1.0 can be drawn without rounding.
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/asset.h"
#include "ice_cutting/ice_cutter.h"
#include "render_model/camera.h"
#include "render_model/line_renderer.h"
#include "render_model/material.h"
#include "support/phase_scene.h"

class CuttingSceneTest : public PhaseSceneTest {
  protected:
    // Display width and height. [Units: pixels]
    static constexpr int kScreenSize = 1024;
    // Half the width of the view on the ice. [Units: world units]
    static constexpr float kViewHalfSize = 8.0f;
    // Height of the camera above the ground. [Units: world units]
    static constexpr float kCameraHeight = 20.0f;
    // The ice: a flat square at this height, this far either side of the origin.
    // [Units: world units]
    static constexpr float kIceHeight = 0.25f;
    static constexpr float kIceHalfSize = 7.0f;
    // Height of the line's points over bare ice. [Units: world units]
    static constexpr float kLineHeight = kIceHeight + IceCutter::kLineLift;

    // Loads the scene and dismisses the objective bubble: the game walks, the cutter is hidden.
    CuttingSceneTest();

    // The game enters its cutting phase (the cutter is shown).
    void StartCutting();

    // ---- Places and pixels ----
    static glm::vec3 OnIce(float x, float z) { return {x, kIceHeight, z}; }
    static glm::vec3 OnLine(float x, float z) { return {x, kLineHeight, z}; }
    glm::vec2 Pixel(glm::vec3 world) const;

    // ---- Fingers: each queues one pointer event and runs one frame ----
    void Down(glm::vec3 at, int finger = 0);
    void Move(glm::vec3 at, int finger = 0);
    void Up(glm::vec3 at, int finger = 0);
    // One finger goes down at the first point, moves through the others and lifts at the last.
    void Draw(std::span<const glm::vec3> points, int finger = 0);
    void Draw(std::initializer_list<glm::vec3> points, int finger = 0) {
        Draw(std::span<const glm::vec3>(points.begin(), points.size()), finger);
    }

    // ---- What the cutter left ----
    std::vector<glm::vec3> LinePoints() const;
    // The root objects named "IceCut", oldest first.
    std::vector<platform::GameObject*> Pieces() const;

    IceCutter* cutter = nullptr;
    platform::LineRenderer* line = nullptr;
    platform::Camera* camera = nullptr;
    platform::Asset<platform::Material> cutMask = platform::Asset<platform::Material>::Make();
};
