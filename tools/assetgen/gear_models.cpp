// The fishing gear: three poles built along the line from the grip to the tip where the game
// places them, three lures, the hook and the bobber.
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "mesh_builder.h"
#include "models.h"
#include "pole_placement.h"
#include "stable_math.h"

namespace assetgen {

namespace {

const glm::vec4 kMetal{0.80f, 0.82f, 0.86f, 1.0f};
const glm::vec4 kDarkMetal{0.30f, 0.31f, 0.35f, 1.0f};
const glm::vec4 kCork{0.80f, 0.62f, 0.42f, 1.0f};

// A point `distance` along the pole from the grip.
glm::vec3 OnPole(float distance) {
    return PoleDirection() * distance;
}

float PoleLength() {
    return glm::length(kPoleTipOnPole);
}

// A ring of wire about `axis` (unit), of `radius` and wire `thickness`; small enough that a
// wire of three sides reads as round.
void Ring(MeshBuilder& b, glm::vec3 center, glm::vec3 axis, float radius, float thickness) {
    std::vector<glm::vec2> loop;
    for (int i = 0; i <= 3; ++i) {
        const double angle = kTau * i / 3.0;
        loop.emplace_back(radius + thickness * static_cast<float>(Cos(angle)),
                          thickness * static_cast<float>(Sin(angle)));
    }
    b.SetPlacement(glm::translate(glm::mat4(1.0f), center) * AlignYTo(axis));
    b.Lathe(loop, 6);
    b.ResetPlacement();
}

// Line guides: small rings standing on the pole's top, from `from` to the tip.
void Guides(MeshBuilder& b, float from, int count, float size) {
    b.SetColor(kMetal);
    for (int i = 0; i < count; ++i) {
        const float at = from + (PoleLength() - from) * static_cast<float>(i + 1) /
                                    static_cast<float>(count + 1);
        const float scale = size * (1.0f - 0.4f * at / PoleLength());
        Ring(b, OnPole(at) + PoleUp() * (scale * 1.6f), PoleDirection(), scale, scale * 0.25f);
    }
    Ring(b, kPoleTipOnPole, PoleDirection(), size * 0.5f, size * 0.15f);  // the tip's eye
}

// A short whittled birch stick: pale bark with dark knots, a bound grip.
ModelData WoodenPole() {
    MeshBuilder b;
    b.SetColorRule([](glm::vec3 p, glm::vec3) {
        const float along = glm::dot(p, PoleDirection());
        const float knot = Sinf(along * 23.0f) * Sinf(along * 7.0f + 1.0f);
        const float dark = SmoothStep(0.85f, 0.98f, knot);
        return glm::mix(glm::vec4(0.90f, 0.82f, 0.66f, 1.0f), glm::vec4(0.30f, 0.24f, 0.20f, 1.0f),
                        dark);
    });
    b.Capsule(OnPole(-0.1f), OnPole(PoleLength() - 0.005f), 0.024f, 0.008f, 8, 2);
    b.SetColor({0.55f, 0.25f, 0.15f, 1.0f});
    b.Capsule(OnPole(-0.08f), OnPole(0.14f), 0.03f, 0.03f, 8, 2);  // twine on the grip
    Guides(b, 0.4f, 2, 0.014f);
    ModelData model;
    model.name = "pole_0";
    model.mesh = b.Take();
    return model;
}

// A longer fibreglass rod: dark blank, bright thread wraps, a foam handle reaching back.
ModelData FibreglassPole() {
    MeshBuilder b;
    b.SetColor({0.20f, 0.22f, 0.28f, 1.0f});
    b.Cylinder(OnPole(0.1f), OnPole(PoleLength()), 0.016f, 0.006f, 8);
    b.SetColor({0.12f, 0.12f, 0.14f, 1.0f});
    b.Capsule(OnPole(-0.32f), OnPole(0.14f), 0.028f, 0.024f, 8, 2);  // foam handle
    b.SetColor({1.0f, 0.80f, 0.10f, 1.0f});
    b.Cylinder(OnPole(0.13f), OnPole(0.17f), 0.02f, 0.019f, 8);  // winding check
    for (const float at : {0.7f, 1.2f, 1.6f}) {
        b.Cylinder(OnPole(at - 0.02f), OnPole(at + 0.02f), 0.014f - at * 0.004f,
                   0.014f - at * 0.004f, 8);
    }
    b.SetColor({0.85f, 0.15f, 0.12f, 1.0f});
    b.Ellipsoid(OnPole(-0.34f), glm::vec3(0.03f), 6, 3);  // butt cap
    Guides(b, 0.3f, 3, 0.016f);
    ModelData model;
    model.name = "pole_1";
    model.mesh = b.Take();
    return model;
}

// The fancy rod: sky-blue blank, cork handle with a metal seat and a spinning reel below.
ModelData ReelPole() {
    MeshBuilder b;
    b.SetColor({0.30f, 0.75f, 0.95f, 1.0f});
    b.Cylinder(OnPole(0.05f), OnPole(PoleLength()), 0.017f, 0.006f, 8);
    b.SetColor(kCork);
    b.Capsule(OnPole(-0.26f), OnPole(0.08f), 0.027f, 0.025f, 8, 2);
    b.SetColor({0.95f, 0.78f, 0.25f, 1.0f});
    b.Ellipsoid(OnPole(-0.28f), glm::vec3(0.032f), 6, 3);  // butt cap
    // The reel hangs under the seat: a foot, a spool across the pole and the crank on the left.
    const glm::vec3 reel = OnPole(kReelAlongPole) - PoleUp() * 0.06f;
    const glm::vec3 across(1.0f, 0.0f, 0.0f);
    b.SetColor(kDarkMetal);
    b.Capsule(OnPole(kReelAlongPole) - PoleUp() * 0.015f, reel, 0.008f, 0.01f, 6, 1);
    b.Cylinder(reel - across * 0.03f, reel + across * 0.03f, 0.038f, 0.038f, 10);
    b.SetColor({0.95f, 0.35f, 0.2f, 1.0f});
    b.Cylinder(reel + across * 0.03f, reel + across * 0.04f, 0.03f, 0.026f, 10);
    // The crank: an arm out to the left and its knob.
    b.SetColor(kMetal);
    const glm::vec3 crank = reel - across * 0.07f + PoleDirection() * 0.045f;
    b.Capsule(reel - across * 0.03f, crank, 0.006f, 0.006f, 6, 1);
    b.SetColor({0.98f, 0.96f, 0.9f, 1.0f});
    b.Capsule(crank, crank - across * 0.025f, 0.01f, 0.01f, 6, 1);
    Guides(b, 0.35f, 2, 0.02f);
    ModelData model;
    model.name = "pole_2";
    model.mesh = b.Take();
    return model;
}

// ---- Lures (hanging from the origin, where the hook holds them) ----
// A ball of dough with a few lumps.
ModelData BreadBait() {
    MeshBuilder b;
    b.SetColor({0.96f, 0.86f, 0.62f, 1.0f});
    b.Ellipsoid({0.0f, -0.022f, 0.0f}, {0.02f, 0.018f, 0.019f}, 10, 6);
    b.SetColor({0.88f, 0.70f, 0.42f, 1.0f});
    b.Ellipsoid({0.011f, -0.03f, 0.008f}, glm::vec3(0.011f), 8, 4);
    b.Ellipsoid({-0.012f, -0.015f, -0.006f}, glm::vec3(0.01f), 8, 4);
    ModelData model;
    model.name = "bait_0";
    model.mesh = b.Take();
    return model;
}

// A pink worm curling down in segments.
ModelData WormBait() {
    MeshBuilder b;
    glm::vec3 previous(0.0f, -0.005f, 0.0f);
    for (int i = 1; i <= 5; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        const glm::vec3 next(0.018f * Sinf(t * 7.0f), -0.005f - 0.06f * t,
                             0.012f * Cosf(t * 5.0f) - 0.012f);
        b.SetColor(i % 2 == 0 ? glm::vec4(0.93f, 0.45f, 0.50f, 1.0f)
                              : glm::vec4(0.86f, 0.36f, 0.42f, 1.0f));
        b.Capsule(previous, next, 0.0065f - 0.002f * t, 0.006f - 0.002f * t, 8, 2);
        previous = next;
    }
    ModelData model;
    model.name = "bait_1";
    model.mesh = b.Take();
    return model;
}

// A glowing orange shrimp: curled shell segments, a tail fan, black eyes and feelers.
ModelData ShrimpBait() {
    MeshBuilder b;
    for (int i = 0; i < 5; ++i) {
        const double angle = kPi * (0.15 + 0.17 * i);
        const glm::vec3 at(0.0f, -0.02f - 0.022f * static_cast<float>(Sin(angle)),
                           0.022f * static_cast<float>(Cos(angle)));
        const float size = 0.013f - 0.0015f * static_cast<float>(i);
        b.SetColor(i % 2 == 0 ? glm::vec4(1.0f, 0.62f, 0.22f, 1.0f)
                              : glm::vec4(1.0f, 0.75f, 0.35f, 1.0f));
        b.Ellipsoid(at, {size * 0.9f, size, size}, 8, 4);
    }
    // The tail fan at the curl's end, spread back and up (drawn in the plane across x).
    b.SetColor({1.0f, 0.85f, 0.5f, 1.0f});
    glm::mat4 fan(0.0f);
    fan[0] = glm::vec4(0.0f, 0.0f, -1.0f, 0.0f);
    fan[1] = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
    fan[2] = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    fan[3] = glm::vec4(0.0f, -0.029f, -0.025f, 1.0f);
    b.SetPlacement(fan);
    b.Extrusion({{0.0f, 0.0f}, {0.012f, 0.016f}, {0.018f, 0.006f}, {0.014f, -0.004f}},
                {0.01f, 0.005f}, 0.002f, 0.001f);
    b.ResetPlacement();
    for (const float side : {-1.0f, 1.0f}) {
        b.SetColor({0.05f, 0.05f, 0.05f, 1.0f});
        b.Ellipsoid({side * 0.006f, -0.02f, 0.027f}, glm::vec3(0.003f), 6, 3);
        b.SetColor({1.0f, 0.7f, 0.3f, 1.0f});
        b.Capsule({side * 0.003f, -0.022f, 0.03f}, {side * 0.01f, 0.002f, 0.05f}, 0.0009f, 0.0006f,
                  6, 1);  // a feeler
    }
    ModelData model;
    model.name = "bait_2";
    model.mesh = b.Take();
    return model;
}

}  // namespace

ModelData MakePole(int index) {
    if (index == 0)
        return WoodenPole();
    if (index == 1)
        return FibreglassPole();
    return ReelPole();
}

ModelData MakeBait(int index) {
    if (index == 0)
        return BreadBait();
    if (index == 1)
        return WormBait();
    return ShrimpBait();
}

// A J hook of silver wire hanging from its eye at the origin: shank, bend and barbed point.
ModelData MakeHook() {
    MeshBuilder b;
    b.SetColor(kMetal);
    Ring(b, {0.0f, -0.004f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.004f, 0.0012f);
    std::vector<glm::vec3> wire{{0.0f, -0.008f, 0.0f}, {0.0f, -0.035f, 0.0f}};
    for (int i = 1; i <= 6; ++i) {
        const double angle = kPi * i / 6.0;
        wire.emplace_back(0.0f, -0.035f - 0.01f * static_cast<float>(Sin(angle)),
                          0.01f - 0.01f * static_cast<float>(Cos(angle)));
    }
    wire.emplace_back(0.0f, -0.022f, 0.021f);
    for (std::size_t i = 0; i + 1 < wire.size(); ++i) {
        b.Capsule(wire[i], wire[i + 1], 0.0013f, 0.0013f, 6, 1);
    }
    b.Cylinder({0.0f, -0.024f, 0.021f}, {0.0f, -0.029f, 0.017f}, 0.0008f, 0.0025f, 6);  // barb
    ModelData model;
    model.name = "hook";
    model.mesh = b.Take();
    return model;
}

// A round float, red above the water and white below, with a stem on top; the origin is where
// it floats on the water.
ModelData MakeBobber() {
    MeshBuilder b;
    b.SetColorRule([](glm::vec3 p, glm::vec3) {
        if (p.y > 0.004f)
            return glm::vec4(0.92f, 0.12f, 0.12f, 1.0f);
        if (p.y > -0.004f)
            return glm::vec4(0.12f, 0.12f, 0.14f, 1.0f);
        return glm::vec4(0.98f, 0.98f, 0.96f, 1.0f);
    });
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= 10; ++i) {
        const double angle = kPi * i / 10.0 - kPi / 2.0;
        if (i == 5) {
            profile.emplace_back(0.06f, -0.004f);  // the black band at the waterline
            profile.emplace_back(0.06f, 0.004f);
            continue;
        }
        profile.emplace_back(0.06f * static_cast<float>(Cos(angle)),
                             0.055f * static_cast<float>(Sin(angle)));
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    b.Lathe(profile, 14);
    b.SetColor({0.98f, 0.98f, 0.96f, 1.0f});
    b.Capsule({0.0f, 0.05f, 0.0f}, {0.0f, 0.095f, 0.0f}, 0.008f, 0.006f, 6, 2);
    b.SetColor(kMetal);
    Ring(b, {0.0f, -0.06f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.005f, 0.0015f);
    ModelData model;
    model.name = "bobber";
    model.mesh = b.Take();
    return model;
}

}  // namespace assetgen
