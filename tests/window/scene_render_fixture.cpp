/*
 * Puts a small scene through the real renderer and turns the frame into colours a test can check.
 * The set-up makes the window, then the renderer and the engine, and places a camera above the
 * origin; a test adds objects and draws as often as it likes. Each draw pairs the pixels read back
 * with the camera's matrix of that moment, so a frame can still be sampled by world point after
 * the camera moves.
 */
#include "scene_render_fixture.h"

#include <algorithm>
#include <cstdlib>

#include <GLES3/gl3.h>
#include <glm/gtc/quaternion.hpp>

#include "core/game_object.h"
#include "render_model/mesh_renderer.h"

ScenePixels::ScenePixels(std::vector<std::uint8_t> rgba, glm::ivec2 size,
                         const platform::Camera& camera)
    : _rgba(std::move(rgba)), _size(size), _viewProjection(camera.ViewProjectionMatrix()) {}

glm::vec3 ScenePixels::AtPixel(glm::vec2 pixel) const {
    const int x = std::clamp(static_cast<int>(pixel.x), 0, _size.x - 1);
    // The buffer's first row is the top of the frame while pixel.y counts from the bottom: at
    // height 160, y = 0 reads row 159.
    const int row = std::clamp(_size.y - 1 - static_cast<int>(pixel.y), 0, _size.y - 1);
    const std::size_t at = (static_cast<std::size_t>(row) * _size.x + x) * 4;
    return glm::vec3(_rgba[at], _rgba[at + 1], _rgba[at + 2]) / 255.0f;
}

glm::vec3 ScenePixels::AtWorld(glm::vec3 world) const {
    const glm::vec4 clip = _viewProjection * glm::vec4(world, 1.0f);
    // Needs a point in front of the camera. A point at the centre has ndc (0, 0) and reads pixel
    // (80, 80) of a 160 x 160 frame.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return AtPixel((ndc * 0.5f + 0.5f) * glm::vec2(_size));
}

int ScenePixels::CountNear(glm::vec3 color, float tolerance) const {
    int count = 0;
    for (std::size_t at = 0; at + 3 < _rgba.size(); at += 4) {
        const glm::vec3 seen = glm::vec3(_rgba[at], _rgba[at + 1], _rgba[at + 2]) / 255.0f;
        count += glm::all(glm::lessThanEqual(glm::abs(seen - color), glm::vec3(tolerance))) ? 1 : 0;
    }
    return count;
}

::testing::AssertionResult Near(glm::vec3 seen, glm::vec3 expected, float tolerance) {
    if (glm::all(glm::lessThanEqual(glm::abs(seen - expected), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ") within " << tolerance;
}

void SceneRenderTest::SetUp() {
    // Set before the window is made, so SDL finds it when video starts; the 1 replaces a value
    // already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.fitToDisplay = false;
    _window = std::make_unique<window::SdlWindow>(options);
    _renderer = std::make_unique<window::GlSceneRenderer>();
    _engine = std::make_unique<platform::Engine>();
    platform::GameObject& eye = scene().CreateObject("Eye");
    eye.SetTag(platform::Camera::kMainCameraTag);
    // The quarter turn about +x takes forward from +z to -y and up from +y to +z.
    eye.transform().SetPositionAndRotation(
        {0.0f, 10.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    _camera = &eye.AddComponent<platform::Camera>();
    _camera->SetScreenSize({kWidth, kHeight});
    _camera->SetFieldOfView(40.0f);
    _camera->skyTopColor = _camera->skyHorizonColor = {0.0f, 0.0f, 0.0f, 1.0f};
}

void SceneRenderTest::TearDown() {
    // The window goes last, as it holds the GL context the renderer's resources belong to.
    _engine.reset();
    _renderer.reset();
    _window.reset();
}

platform::GameObject& SceneRenderTest::AddMesh(const std::string& name,
                                               platform::Asset<platform::Mesh> mesh,
                                               platform::RenderRole role, glm::vec4 color,
                                               glm::vec3 position) {
    platform::GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<platform::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    // A material of its own for each object, so recolouring one leaves the others alone.
    renderer.sharedMaterial = platform::Asset<platform::Material>::Make();
    renderer.sharedMaterial->color = color;
    renderer.sharedMaterial->role = role;
    return object;
}

ScenePixels SceneRenderTest::Draw() {
    const glm::ivec2 size = _window->DrawableSize();
    glViewport(0, 0, size.x, size.y);
    _renderer->Draw(scene(), _engine->Shaders(), 0.0);
    return ScenePixels(_window->ReadPixels(), size, *_camera);
}

platform::Asset<platform::Mesh> Square(float size) {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    const float h = size * 0.5f;
    mesh->vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->normals.assign(4, glm::vec3(0, 1, 0));
    // Wound so that (v2 - v0) x (v1 - v0) points along +y, matching the normals.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

platform::Asset<platform::Mesh> Box(float size) {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    const float h = size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the index pick the side in x, y and z: corner 5 is (h, -h, h).
        mesh->vertices.emplace_back((corner & 1) != 0 ? h : -h, (corner & 2) != 0 ? h : -h,
                                    (corner & 4) != 0 ? h : -h);
    }
    mesh->indices = {0, 5, 4, 0, 1, 5, 2, 7, 3, 2, 6, 7, 0, 3, 1, 0, 2, 3,
                     4, 7, 6, 4, 5, 7, 0, 6, 2, 0, 4, 6, 1, 7, 5, 1, 3, 7};
    // Comes after the vertices and indices it works from. Faces share the eight corners, so each
    // corner has one normal for all its faces.
    mesh->RecalculateNormals();
    return mesh;
}
