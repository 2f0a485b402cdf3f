/*
 * Builds a scene of one ice square, a camera above it and a line, hands the line, camera and mask
 * to the scene's cutter, and then drives that cutter through queued pointer events. World points
 * become pixels through the camera, and each event is followed by a step, so the game handles it
 * before the next is queued. Tests then read the results back from the line and the scene's root
 * objects.
 */
#include "ice_cutting/cutting_scene.h"

#include <glm/gtc/constants.hpp>

#include "game_manager/game_manager.h"
#include "geometry/mesh.h"
#include "ice_cutting/ice_cut_piece.h"
#include "physics/mesh_collider.h"

namespace {

void AddIce(platform::Scene& scene, float height, float halfSize) {
    platform::GameObject& ice = scene.CreateObject("Ice");
    ice.transform().SetPosition({0.0f, height, 0.0f});
    auto mesh = platform::Asset<platform::Mesh>::Make();
    mesh->vertices = {{-halfSize, 0, -halfSize},
                      {-halfSize, 0, halfSize},
                      {halfSize, 0, halfSize},
                      {halfSize, 0, -halfSize}};
    // Both triangles wind clockwise seen from above: cross(b - a, c - a) points along +y for each,
    // so the square faces the camera.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    ice.AddComponent<platform::MeshCollider>().SetSharedMesh(mesh);
}

}  // namespace

CuttingSceneTest::CuttingSceneTest() {
    engine->GetDisplay().SetSize(kScreenSize, kScreenSize);
    levels = {Sublevel{{MakeObjective(2, FishColorTarget::Any, FishSize::Small)}}};
    // Set before LoadScene(), since the scene's own IceCutter must be found here and given its
    // references.
    extraObjects = [this](platform::Scene& scene) {
        AddIce(scene, kIceHeight, kIceHalfSize);

        platform::GameObject& cameraObject = scene.CreateObject("CuttingView");
        cameraObject.transform().SetPosition({0.0f, kCameraHeight, 0.0f});
        // Looking down, screen up along world +z.
        cameraObject.transform().SetRotation(
            glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f)));
        camera = &cameraObject.AddComponent<platform::Camera>();
        camera->SetProjection(platform::Projection::Orthographic);
        camera->SetOrthographicSize(kViewHalfSize);

        line = &scene.CreateObject("CutLine").AddComponent<platform::LineRenderer>();
        // Authored in local space with a stray point: creation must fix both.
        line->useWorldSpace = false;
        line->SetPositions(std::vector<glm::vec3>{{1, 2, 3}});

        cutter = scene.FindObject("IceCutter")->GetComponent<IceCutter>();
        cutter->line = line;
        cutter->cam = camera;
        cutter->cutMaskMaterial = cutMask;
    };
    LoadScene();
    DismissBubble();
}

void CuttingSceneTest::StartCutting() {
    GameManager::Instance().IceCutting();
}

// Looking straight down without perspective, height does not shift the pixel: OnIce(2, 2) and
// OnLine(2, 2) give the same one.
glm::vec2 CuttingSceneTest::Pixel(glm::vec3 world) const {
    return glm::vec2(camera->WorldToScreenPoint(world));
}

void CuttingSceneTest::Down(glm::vec3 at, int finger) {
    engine->GetInput().QueuePointerDown(finger, Pixel(at));
    Step();
}

void CuttingSceneTest::Move(glm::vec3 at, int finger) {
    engine->GetInput().QueuePointerMove(finger, Pixel(at));
    Step();
}

void CuttingSceneTest::Up(glm::vec3 at, int finger) {
    engine->GetInput().QueuePointerUp(finger, Pixel(at));
    Step();
}

// Needs at least one point. Three points A, B, C take four frames: down at A, moves to B and C, up
// at C.
void CuttingSceneTest::Draw(std::span<const glm::vec3> points, int finger) {
    Down(points.front(), finger);
    for (const glm::vec3& point : points.subspan(1)) {
        Move(point, finger);
    }
    Up(points.back(), finger);
}

// A copy, so later frames that clear or extend the line leave it unchanged.
std::vector<glm::vec3> CuttingSceneTest::LinePoints() const {
    const auto points = line->Positions();
    return {points.begin(), points.end()};
}

// Keeps the order of Roots(); tests take back() as the newest cut.
std::vector<platform::GameObject*> CuttingSceneTest::Pieces() const {
    std::vector<platform::GameObject*> pieces;
    for (platform::GameObject* root : engine->GetScene().Roots()) {
        if (root->Name() == IceCutPiece::kRootName) {
            pieces.push_back(root);
        }
    }
    return pieces;
}
