// Cameras: screen-point rays, world-to-screen points, the matrices' conventions, lens limits and
// the main camera lookup.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "render_model/camera.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::Camera;
using platform::GameObject;
using platform::Lens;
using platform::Projection;
using platform::Ray;

// Angle between two directions of any non-zero length. The clamp matters for nearly parallel
// vectors: rounding can push the dot product just past 1, where acos returns NaN.
float DegreesBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(
        std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// Distance from a point to the line of a ray.
float DistanceToRay(const Ray& ray, glm::vec3 point) {
    // Subtracting the part of toPoint that lies along the ray leaves the perpendicular part. This
    // holds only while ray.direction has unit length. The line extends both ways, so a point
    // behind the origin is measured like one in front.
    const glm::vec3 toPoint = point - ray.origin;
    return glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
}

class CameraTest : public EngineTest {
  protected:
    // A 4:3 screen whose centre is (400, 300). The expected pixels and aspect factors in the tests
    // are written out from these numbers, so they have to change together.
    static constexpr glm::vec2 kScreen{800.0f, 600.0f};

    // A perspective camera away from the origin, turned to heading 90 (facing +x) and tilted.
    Camera& MakeCamera(Projection projection = Projection::Perspective) {
        // Every call adds another object, so a test that loops over both projections ends up with
        // two cameras in the scene, each posed alike.
        GameObject& object = Create("camera");
        object.transform().SetPosition({1, 2, 3});
        object.transform().SetEulerAngles({10, 90, 0});
        Camera& camera = object.AddComponent<Camera>();
        camera.SetProjection(projection);
        // A fixed size keeps the results independent of the engine's display. The lens set below
        // is also relied on by number: 60 degrees, orthographic size 4, clip planes at 0.5 and
        // 200.
        camera.SetScreenSize(kScreen);
        camera.SetFieldOfView(60.0f);
        camera.SetOrthographicSize(4.0f);
        camera.SetClipPlanes(0.5f, 200.0f);
        return camera;
    }
};

// ---- Screen-point rays ----------------------------------------------------------------------

TEST_F(CameraTest, CentreRayLeavesTheNearPlaneAlongForward) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = MakeCamera(projection);
        const Ray ray = camera.ScreenPointToRay(kScreen / 2.0f);
        const platform::Transform& placement = camera.transform();
        ExpectNear(ray.direction, placement.Forward());
        // Rays start on the near plane, not at the camera itself, hence the 0.5 from MakeCamera's
        // clip planes.
        ExpectNear(ray.origin, placement.Position() + placement.Forward() * 0.5f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
}

TEST_F(CameraTest, EdgeRaysSpanTheFieldOfView) {
    Camera& camera = MakeCamera();
    auto direction = [&](float x, float y) { return camera.ScreenPointToRay({x, y}).direction; };
    // Top to bottom is the vertical field of view; left to right widens it by the aspect.
    EXPECT_NEAR(DegreesBetween(direction(400, 600), direction(400, 0)), 60.0f, 1e-2f);
    // The aspect scales the tangent of the half angle, not the angle: tan(30) * 4/3 = 0.770, whose
    // arctangent is about 37.6 degrees, so the full width spans about 75.2 degrees rather than 80.
    const float horizontal =
        2.0f * glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 4.0f / 3.0f));
    EXPECT_NEAR(DegreesBetween(direction(0, 300), direction(800, 300)), horizontal, 1e-2f);
}

TEST_F(CameraTest, CornerRaysPointTowardsTheirCorners) {
    // The screen origin is the bottom-left corner: +x right, +y up.
    struct Case {
        glm::vec2 pixel;
        float rightSign;
        float upSign;
    };
    // The signs say on which side of the camera's right and up axes each corner lies. Multiplying
    // the dot product by the sign lets one "greater than zero" check serve both sides.
    const Case cases[] = {
        {{0, 0}, -1, -1}, {{800, 0}, 1, -1}, {{0, 600}, -1, 1}, {{800, 600}, 1, 1}};
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = MakeCamera(projection);
        const platform::Transform& placement = camera.transform();
        for (const Case& c : cases) {
            const Ray ray = camera.ScreenPointToRay(c.pixel);
            const glm::vec3 farPoint = ray.GetPoint(10.0f) - placement.Position();
            EXPECT_GT(glm::dot(farPoint, placement.Right()) * c.rightSign, 0.0f);
            EXPECT_GT(glm::dot(farPoint, placement.Up()) * c.upSign, 0.0f);
            // Each corner ray runs along the corresponding edge of the view volume.
            const glm::vec3 screen = camera.WorldToScreenPoint(ray.GetPoint(50.0f));
            // Projecting a point 50 units along the ray must give back the pixel it was cast from,
            // which ties the two conversions together at the screen's limits.
            EXPECT_NEAR(screen.x, c.pixel.x, 0.05f);
            EXPECT_NEAR(screen.y, c.pixel.y, 0.05f);
        }
    }
}

TEST_F(CameraTest, OrthographicCornerRaysAreParallelAndOffsetBySize) {
    Camera& camera = MakeCamera(Projection::Orthographic);
    const platform::Transform& placement = camera.transform();
    const Ray topRight = camera.ScreenPointToRay({800, 600});
    ExpectNear(topRight.direction, placement.Forward());
    const glm::vec3 offset = topRight.origin - placement.Position();
    // Orthographic size is half the view's height, so the top edge is 4 units up and the right
    // edge 4 * 4/3 = 5.33 units across. The offset is in the ray's origin because the directions
    // are parallel.
    EXPECT_NEAR(glm::dot(offset, placement.Right()), 4.0f * 4.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(offset, placement.Up()), 4.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(offset, placement.Forward()), 0.5f, 1e-3f);
}

// ---- World to screen ------------------------------------------------------------------------

TEST_F(CameraTest, WorldToScreenRoundTripsThroughScreenPointToRay) {
    // Camera-space points with depths inside the 0.5 to 200 clip range, one just past the near
    // plane. For the orthographic camera, {40, 30, 150} falls far outside the 5.33 half width, so
    // the round trip is also checked for pixels beyond the screen.
    const glm::vec3 localPoints[] = {
        {0, 0, 5}, {2, 1, 10}, {-3, -2, 8}, {0.2f, 0.1f, 0.6f}, {40, 30, 150}};
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = MakeCamera(projection);
        const platform::Transform& placement = camera.transform();
        for (glm::vec3 local : localPoints) {
            const glm::vec3 world = placement.TransformPoint(local);
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            // The z of a screen point is the distance along the camera's forward axis in world
            // units, not a normalised depth.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            // The allowed error grows with depth, because a small pixel error spreads with
            // distance in perspective: 2e-4 up to depth 1, but 0.03 at depth 150.
            EXPECT_LT(DistanceToRay(ray, world), 2e-4f * std::max(1.0f, local.z));
        }
    }
}

TEST_F(CameraTest, ScreenAxesMatchTheCameraAxes) {
    GameObject& object = Create("camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.SetScreenSize(kScreen);
    // Looking along +z from the origin: +x is right on screen and +y up.
    const glm::vec3 right = camera.WorldToScreenPoint({1, 0, 5});
    const glm::vec3 up = camera.WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 400.0f);
    EXPECT_NEAR(right.y, 300.0f, 1e-3f);
    EXPECT_GT(up.y, 300.0f);
    EXPECT_NEAR(up.x, 400.0f, 1e-3f);
    // Heading 90 faces +x, so -z is on the right.
    object.transform().SetEulerAngles({0, 90, 0});
    EXPECT_GT(camera.WorldToScreenPoint({5, 0, -1}).x, 400.0f);
    // A point behind the camera has a negative depth.
    EXPECT_LT(camera.WorldToScreenPoint({-5, 0, 0}).z, 0.0f);
}

TEST_F(CameraTest, ProjectionMapsTheClipPlanesToDepthMinusOneAndOne) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = MakeCamera(projection);
        const platform::Transform& placement = camera.transform();
        // Dividing by w gives normalised depth in either projection. The point is off the axis on
        // purpose: depth must depend on the distance along forward alone.
        auto ndcDepth = [&](float distance) {
            const glm::vec4 clip = camera.ViewProjectionMatrix() *
                                   glm::vec4(placement.TransformPoint({0.3f, -0.2f, distance}), 1);
            return clip.z / clip.w;
        };
        EXPECT_NEAR(ndcDepth(0.5f), -1.0f, 1e-3f);
        EXPECT_NEAR(ndcDepth(200.0f), 1.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ViewMatrixIgnoresScaleAndPutsTheCameraAtTheOrigin) {
    Camera& camera = MakeCamera();
    // If the scale leaked into the view matrix, the point 2 units ahead would come out at 2/3
    // instead of 2.
    camera.transform().SetLocalScale({3, 3, 3});
    const platform::Transform& placement = camera.transform();
    const glm::mat4 view = camera.WorldToCameraMatrix();
    ExpectNear(glm::vec3(view * glm::vec4(placement.Position(), 1)), {0, 0, 0});
    // Camera space has +z ahead, unlike the common OpenGL convention of looking down -z.
    ExpectNear(glm::vec3(view * glm::vec4(placement.Position() + placement.Forward() * 2.0f, 1)),
               {0, 0, 2});
}

// ---- Lens and screen settings ---------------------------------------------------------------

TEST_F(CameraTest, LensOutsideItsLimitsIsRefusedByName) {
    struct Case {
        Lens lens;
        const char* field;
    };
    // Each row spoils a single field, so the error can name only that one. The limits are
    // exclusive: 0 and 180 degrees are refused, and so is a far plane equal to the near one. NaN
    // needs care because ordinary range comparisons with it are false.
    const Case cases[] = {
        {{0.0f, 5, 0.3f, 100}, "fieldOfView"}, {{180.0f, 5, 0.3f, 100}, "fieldOfView"},
        {{NAN, 5, 0.3f, 100}, "fieldOfView"},  {{60, 0.0f, 0.3f, 100}, "orthographicSize"},
        {{60, 5, 0.0f, 100}, "nearClip"},      {{60, 5, 1.0f, 1.0f}, "farClip"},
        {{60, 5, 1.0f, INFINITY}, "farClip"},
    };
    Camera& camera = MakeCamera();
    const Lens before = camera.GetLens();
    for (const Case& c : cases) {
        try {
            camera.SetLens(c.lens);
            // Reached only when SetLens did not throw. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const platform::EngineError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
            // The message must also name the object that holds the camera, which MakeCamera calls
            // "camera".
            EXPECT_NE(std::string(error.what()).find("'camera'"), std::string::npos);
        }
        // A refused lens must leave the previous values in place, not a partly applied set.
        EXPECT_EQ(camera.FieldOfView(), before.fieldOfView);
        EXPECT_EQ(camera.FarClipPlane(), before.farClip);
    }
}

TEST_F(CameraTest, ScreenSizeFollowsTheDisplayUntilATargetSizeIsSet) {
    Camera& camera = Create("camera").AddComponent<Camera>();
    engine->GetDisplay().SetSize(1080, 1920);
    EXPECT_EQ(camera.ScreenSize(), glm::vec2(1080, 1920));
    engine->GetDisplay().SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(camera.Aspect(), 16.0f / 9.0f);
    // The middle of the right edge: with a 60 degree field of view the ray leans tan(30) * 16/9 =
    // 1.03 sideways for each unit forward.
    ExpectNear(camera.ScreenPointToRay({1920, 540}).direction,
               glm::normalize(glm::vec3(std::tan(glm::radians(30.0f)) * 16.0f / 9.0f, 0, 1)));
    camera.SetScreenSize(kScreen);
    // Once a target size is set, later display changes no longer reach this camera.
    engine->GetDisplay().SetSize(100, 100);
    EXPECT_EQ(camera.ScreenSize(), kScreen);
}

TEST_F(CameraTest, ScreenSizeBelowOnePixelIsTakenAsOne) {
    Camera& camera = MakeCamera();
    // A zero height would make the aspect a division by zero. Taken as 1x1, the screen has its
    // centre at (0.5, 0.5), which is why that pixel gives the forward ray below.
    camera.SetScreenSize({0, 0});
    EXPECT_EQ(camera.ScreenSize(), glm::vec2(1, 1));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    const Ray ray = camera.ScreenPointToRay({0.5f, 0.5f});
    ExpectNear(ray.direction, camera.transform().Forward());
}

TEST_F(CameraTest, RayNormalisesItsDirection) {
    // The given length of 4 is dropped, so GetPoint counts in world units: 2 units from z = 3
    // gives 5, not 11.
    const Ray ray({1, 2, 3}, {0, 0, 4});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.GetPoint(2.0f), {1, 2, 5});
    // A zero direction cannot be normalised; the ray then stays at its origin for any distance
    // instead of yielding NaN.
    const Ray degenerate({1, 2, 3}, {0, 0, 0});
    ExpectNear(degenerate.GetPoint(5.0f), {1, 2, 3});
}

// ---- Main camera ----------------------------------------------------------------------------

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);

    GameObject& untagged = Create("untagged");
    untagged.AddComponent<Camera>();
    // Tags are compared with case, so this one does not count as the main camera's tag.
    GameObject& wrongCase = Create("wrong case");
    wrongCase.SetTag("maincamera");
    wrongCase.AddComponent<Camera>();
    GameObject& disabled = Create("disabled");
    disabled.SetTag(Camera::kMainCameraTag);
    disabled.AddComponent<Camera>().SetEnabled(false);
    GameObject& hiddenParent = Create("hidden parent");
    GameObject& underHidden = Create("under hidden", &hiddenParent.transform());
    underHidden.SetTag(Camera::kMainCameraTag);
    underHidden.AddComponent<Camera>();
    // The child's own active flag is untouched; an inactive parent is enough to rule its camera
    // out.
    hiddenParent.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    GameObject& holder = Create("holder");
    GameObject& first = Create("first", &holder.transform());
    first.SetTag(Camera::kMainCameraTag);
    Camera& firstCamera = first.AddComponent<Camera>();
    GameObject& second = Create("second");
    second.SetTag(Camera::kMainCameraTag);
    Camera& secondCamera = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &firstCamera);
    EXPECT_EQ(Camera::Main(scene()), &firstCamera);

    // With the first choice inactive, the lookup moves on to the next camera that qualifies.
    first.SetActive(false);
    EXPECT_EQ(Camera::Main(), &secondCamera);
    // This camera became active last, yet it goes ahead of `second`, which was created after it:
    // the time of activation does not decide the order.
    hiddenParent.SetActive(true);
    EXPECT_EQ(Camera::Main(), underHidden.GetComponent<Camera>());
}

}  // namespace
