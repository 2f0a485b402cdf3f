// Synthetic scenes drawn for real for the scene renderer's pixel tests: an offscreen window (a
// real OpenGL ES context, Mesa's software renderer), the scene renderer, an engine whose scene the
// test builds object by object, and a main camera looking straight down at the origin (screen up
// is +z, right is +x) unless the test places it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/engine.h"
#include "geometry/mesh.h"
#include "render_model/camera.h"
#include "render_model/material.h"
#include "window/gl_scene_renderer.h"
#include "window/sdl_window.h"

// A frame of the scene read back: colours by screen pixel (origin bottom-left) or by where a
// world point shows.
class ScenePixels {
  public:
    ScenePixels(std::vector<std::uint8_t> rgba, glm::ivec2 size, const platform::Camera& camera);
    // Each channel 0..1; points off the frame read its nearest edge.
    glm::vec3 AtPixel(glm::vec2 pixel) const;
    glm::vec3 AtWorld(glm::vec3 world) const;
    // Pixels within `tolerance` (per channel) of `color` in the frame.
    int CountNear(glm::vec3 color, float tolerance) const;

  private:
    std::vector<std::uint8_t> _rgba;
    glm::ivec2 _size;
    glm::mat4 _viewProjection;
};

class SceneRenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 160;

    void SetUp() override;
    void TearDown() override;

    platform::Scene& scene() { return _engine->GetScene(); }
    platform::Camera& camera() { return *_camera; }
    // An object at `position` drawing `mesh` with a new material of `role` and `color`.
    platform::GameObject& AddMesh(const std::string& name, platform::Asset<platform::Mesh> mesh,
                                  platform::RenderRole role, glm::vec4 color,
                                  glm::vec3 position = glm::vec3(0.0f));
    ScenePixels Draw();
    const window::DrawCounts& Counts() const { return _renderer->Counts(); }

  private:
    std::unique_ptr<window::SdlWindow> _window;
    std::unique_ptr<window::GlSceneRenderer> _renderer;
    std::unique_ptr<platform::Engine> _engine;
    platform::Camera* _camera = nullptr;
};

// A square of side `size` in the x-z plane facing up, its texture spanning it once (u along +x,
// v along +z).
platform::Asset<platform::Mesh> Square(float size);
// A closed box of side `size` centred on the origin.
platform::Asset<platform::Mesh> Box(float size);

// Red, green and blue within `tolerance` of `expected`.
::testing::AssertionResult Near(glm::vec3 seen, glm::vec3 expected, float tolerance);
