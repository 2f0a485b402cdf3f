// The angler: a chunky, friendly figure in a knitted hat, red jacket, dark trousers, boots and
// mittens, skinned to the game's joint names, with his clips.
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "mesh_builder.h"
#include "models.h"
#include "pole_placement.h"
#include "skeleton_kit.h"
#include "stable_math.h"

namespace assetgen {

namespace {

// ---- Look ----
const glm::vec4 kSkin{0.99f, 0.80f, 0.66f, 1.0f};
const glm::vec4 kCheek{0.98f, 0.58f, 0.55f, 1.0f};
const glm::vec4 kEye{0.10f, 0.08f, 0.10f, 1.0f};
const glm::vec4 kEyeLight{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kBrow{0.45f, 0.28f, 0.18f, 1.0f};
const glm::vec4 kMouth{0.62f, 0.25f, 0.22f, 1.0f};
const glm::vec4 kButton{0.25f, 0.16f, 0.12f, 1.0f};
const glm::vec4 kJacket{0.93f, 0.30f, 0.16f, 1.0f};
const glm::vec4 kJacketDark{0.74f, 0.20f, 0.12f, 1.0f};
const glm::vec4 kFur{0.97f, 0.93f, 0.84f, 1.0f};
const glm::vec4 kTrousers{0.17f, 0.21f, 0.33f, 1.0f};
const glm::vec4 kBoot{0.36f, 0.23f, 0.15f, 1.0f};
const glm::vec4 kSole{0.16f, 0.12f, 0.10f, 1.0f};
const glm::vec4 kMitten{0.99f, 0.78f, 0.18f, 1.0f};
const glm::vec4 kHat{0.13f, 0.56f, 0.78f, 1.0f};
const glm::vec4 kHatStripe{0.98f, 0.97f, 0.94f, 1.0f};

// Body parts are lathed with this many segments around.
constexpr int kRound = 14;

// ---- Skeleton ----
// The joints of the game's character in the bind pose: standing, arms hanging a little out.
Skeleton AnglerSkeleton() {
    Skeleton s;
    s.Add("root", "", {0.0f, 0.0f, 0.0f});
    s.Add("hips", "root", {0.0f, 0.90f, 0.0f});
    s.Add("spine", "hips", {0.0f, 1.04f, 0.0f});
    s.Add("chest", "spine", {0.0f, 1.24f, 0.0f});
    s.Add("neck", "chest", {0.0f, 1.44f, 0.0f});
    s.Add("head", "neck", {0.0f, 1.52f, 0.0f});
    for (const auto& [suffix, side] : {std::pair{"_l", -1.0f}, std::pair{"_r", 1.0f}}) {
        const std::string end(suffix);
        s.Add("shoulder" + end, "chest", {side * 0.10f, 1.39f, 0.0f});
        s.Add("upper_arm" + end, "shoulder" + end, {side * 0.25f, 1.37f, 0.0f});
        s.Add("forearm" + end, "upper_arm" + end, {side * 0.29f, 1.09f, 0.0f});
        s.Add("hand" + end, "forearm" + end, {side * 0.31f, 0.83f, 0.0f});
    }
    for (const auto& [suffix, side] : {std::pair{"_l", -1.0f}, std::pair{"_r", 1.0f}}) {
        const std::string end(suffix);
        s.Add("thigh" + end, "hips", {side * 0.11f, 0.84f, 0.0f});
        s.Add("shin" + end, "thigh" + end, {side * 0.11f, 0.47f, 0.0f});
        s.Add("foot" + end, "shin" + end, {side * 0.11f, 0.10f, 0.0f});
    }
    return s;
}

ChainLink Link(const Skeleton& s, const std::string& joint, float halfWidth) {
    return {s.Index(joint), s.BindPosition(s.Index(joint)), halfWidth};
}

// ---- Mesh ----
void AddHead(MeshBuilder& b, const Skeleton& s) {
    b.SetSkin(ChainSkin({Link(s, "neck", 0.0f), Link(s, "head", 0.03f)}));
    // Modelled at a smaller size and scaled up about the neck: a big head reads as friendly.
    const glm::vec3 neck(0.0f, 1.47f, 0.0f);
    b.SetPlacement(glm::translate(glm::mat4(1.0f), neck) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(1.1f)) *
                   glm::translate(glm::mat4(1.0f), -neck));
    b.SetColor(kSkin);
    b.Ellipsoid({0.0f, 1.64f, 0.01f}, {0.19f, 0.18f, 0.18f}, 16, 10);
    b.Ellipsoid({0.0f, 1.62f, 0.185f}, {0.045f, 0.04f, 0.042f}, 10, 6);  // nose
    for (const float side : {-1.0f, 1.0f}) {
        b.Ellipsoid({side * 0.185f, 1.63f, 0.0f}, {0.03f, 0.045f, 0.035f}, 8, 5);  // ear
        b.SetColor(kEye);
        b.Ellipsoid({side * 0.068f, 1.675f, 0.163f}, {0.03f, 0.04f, 0.02f}, 10, 6);
        b.SetColor(kEyeLight);
        b.Ellipsoid({side * 0.062f, 1.69f, 0.18f}, {0.009f, 0.011f, 0.005f}, 6, 4);
        b.SetColor(kCheek);
        b.Ellipsoid({side * 0.11f, 1.61f, 0.145f}, {0.036f, 0.022f, 0.02f}, 8, 4);
        b.SetColor(kBrow);
        b.Capsule({side * 0.04f, 1.728f, 0.172f}, {side * 0.095f, 1.722f, 0.158f}, 0.008f, 0.007f,
                  6, 1);
        b.SetColor(kSkin);
    }
    // A small smile under the nose.
    b.SetColor(kMouth);
    glm::vec3 previous(-0.045f, 1.585f, 0.162f);
    for (int i = 1; i <= 3; ++i) {
        const float x = -0.045f + 0.03f * static_cast<float>(i);
        const glm::vec3 next(x, 1.572f + 400.0f * x * x * x * x + 3.0f * x * x, 0.17f);
        b.Capsule(previous, next, 0.006f, 0.006f, 6, 1);
        previous = next;
    }
    // Knitted hat: a rolled brim, a striped dome and a bobble.
    b.SetColor(kHatStripe);
    b.Lathe({{0.0f, 1.70f},
             {0.185f, 1.695f},
             {0.203f, 1.715f},
             {0.206f, 1.745f},
             {0.198f, 1.775f},
             {0.0f, 1.78f}},
            kRound);
    b.SetColorRule([](glm::vec3 p, glm::vec3) {
        return (static_cast<int>((p.y - 1.77f) / 0.035f) % 2 == 0) ? kHat : kHatStripe;
    });
    b.Lathe({{0.192f, 1.77f},
             {0.188f, 1.80f},
             {0.172f, 1.845f},
             {0.135f, 1.885f},
             {0.078f, 1.91f},
             {0.0f, 1.915f}},
            kRound);
    b.SetColor(kHatStripe);
    b.Ellipsoid({0.0f, 1.925f, 0.0f}, {0.058f, 0.055f, 0.058f}, 10, 6);
    b.ResetPlacement();
}

void AddTorso(MeshBuilder& b, const Skeleton& s) {
    b.SetSkin(ChainSkin({Link(s, "hips", 0.0f), Link(s, "spine", 0.07f), Link(s, "chest", 0.08f),
                         Link(s, "neck", 0.04f)}));
    // The jacket, a little deeper at the belly, with a darker hem.
    b.SetColorRule([](glm::vec3 p, glm::vec3) { return p.y < 0.84f ? kJacketDark : kJacket; });
    b.SetPlacement(glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.82f}));
    b.Lathe({{0.0f, 0.76f},
             {0.225f, 0.765f},
             {0.25f, 0.80f},
             {0.262f, 0.90f},
             {0.27f, 1.02f},
             {0.262f, 1.16f},
             {0.245f, 1.28f},
             {0.215f, 1.36f},
             {0.15f, 1.425f},
             {0.0f, 1.45f}},
            kRound);
    b.ResetPlacement();
    // Toggle buttons down the front.
    b.SetColor(kButton);
    for (const float y : {1.0f, 1.12f, 1.24f}) {
        b.Ellipsoid({0.0f, y, y < 1.1f ? 0.218f : 0.212f - (y - 1.12f) * 0.12f},
                    {0.022f, 0.022f, 0.012f}, 8, 4);
    }
    // A fur collar round the neck.
    b.SetColor(kFur);
    b.Lathe({{0.09f, 1.40f},
             {0.135f, 1.405f},
             {0.15f, 1.44f},
             {0.12f, 1.475f},
             {0.075f, 1.48f},
             {0.07f, 1.44f},
             {0.09f, 1.40f}},
            kRound);
    // Pockets.
    b.SetColor(kJacketDark);
    for (const float side : {-1.0f, 1.0f}) {
        b.Ellipsoid({side * 0.13f, 0.93f, 0.20f}, {0.07f, 0.05f, 0.03f}, 8, 4);
    }
}

void AddArm(MeshBuilder& b, const Skeleton& s, const std::string& end, float side) {
    const glm::vec3 shoulder = s.BindPosition(s.Index("upper_arm" + end));
    const glm::vec3 elbow = s.BindPosition(s.Index("forearm" + end));
    const glm::vec3 wrist = s.BindPosition(s.Index("hand" + end));
    // The sleeve's top is a ball about the shoulder's pivot, whole on the upper arm, so that it
    // turns in place however the arm is raised.
    b.SetSkin(ChainSkin({Link(s, "upper_arm" + end, 0.0f), Link(s, "forearm" + end, 0.06f),
                         Link(s, "hand" + end, 0.03f)}));
    b.SetColor(kJacket);
    b.Capsule(shoulder, elbow, 0.085f, 0.072f, 10, 3);
    b.Capsule(elbow, wrist, 0.072f, 0.066f, 10, 3);
    b.SetColor(kFur);
    const glm::vec3 along = glm::normalize(wrist - elbow);
    b.Cylinder(wrist - along * 0.035f, wrist + along * 0.005f, 0.071f, 0.071f, 12);  // cuff
    // The mitten and its thumb, pointing on from the forearm.
    b.SetColor(kMitten);
    b.Ellipsoid(wrist + along * 0.065f, {0.058f, 0.072f, 0.052f}, 10, 6);
    b.Ellipsoid(wrist + along * 0.04f + glm::vec3(-side * 0.01f, 0.0f, 0.052f),
                {0.024f, 0.036f, 0.024f}, 8, 4);
}

void AddLeg(MeshBuilder& b, const Skeleton& s, const std::string& end, float side) {
    const glm::vec3 hip = s.BindPosition(s.Index("thigh" + end));
    const glm::vec3 knee = s.BindPosition(s.Index("shin" + end));
    const glm::vec3 ankle = s.BindPosition(s.Index("foot" + end));
    b.SetSkin(ChainSkin({{s.Index("hips"), {hip.x, 1.0f, 0.0f}, 0.0f},
                         Link(s, "thigh" + end, 0.06f),
                         Link(s, "shin" + end, 0.07f),
                         Link(s, "foot" + end, 0.05f)}));
    b.SetColor(kTrousers);
    b.Capsule(hip + glm::vec3(0.0f, 0.04f, 0.0f), knee, 0.115f, 0.09f, 12, 2);
    b.Capsule(knee, ankle + glm::vec3(0.0f, 0.1f, 0.0f), 0.09f, 0.085f, 12, 2);
    // A chunky boot: a rounded shaft, a toe cap and a dark sole.
    b.SetSkin(ChainSkin({Link(s, "shin" + end, 0.0f), Link(s, "foot" + end, 0.04f)}));
    b.SetColor(kBoot);
    b.Capsule({hip.x, 0.09f, -0.01f}, {hip.x, 0.22f, -0.01f}, 0.095f, 0.095f, 12, 2);
    b.Ellipsoid({hip.x + side * 0.005f, 0.085f, 0.06f}, {0.095f, 0.075f, 0.14f}, 12, 6);
    b.SetColor(kSole);
    b.SetPlacement(glm::translate(glm::mat4(1.0f), {hip.x + side * 0.005f, 0.0f, 0.04f}) *
                   glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 1.6f}));
    b.Lathe({{0.0f, 0.0f}, {0.085f, 0.0f}, {0.085f, 0.0f}, {0.092f, 0.04f}, {0.0f, 0.045f}}, 12);
    b.ResetPlacement();
}

MeshData AnglerMesh(const Skeleton& s) {
    MeshBuilder b;
    AddHead(b, s);
    AddTorso(b, s);
    AddArm(b, s, "_l", -1.0f);
    AddArm(b, s, "_r", 1.0f);
    AddLeg(b, s, "_l", -1.0f);
    AddLeg(b, s, "_r", 1.0f);
    return b.Take();
}

// ---- Poses ----
// Rotation helpers: pitch turns about x (positive swings a hanging limb backwards), yaw about
// y (positive turns +z towards +x), roll about z (positive lifts the right arm out).
glm::quat Pitch(float degrees) {
    return AxisAngle({1.0f, 0.0f, 0.0f}, degrees);
}
glm::quat Yaw(float degrees) {
    return AxisAngle({0.0f, 1.0f, 0.0f}, degrees);
}
glm::quat Roll(float degrees) {
    return AxisAngle({0.0f, 0.0f, 1.0f}, degrees);
}

float Wave(float seconds, float period, float phase = 0.0f) {
    return Sinf(static_cast<float>(kTau) * (seconds / period + phase));
}

// Where the left mitten holds the pole, along it from the grip, and the circle it winds while
// reeling. [Units: metres]
constexpr float kLeftHandAlongPole = 0.17f;
constexpr float kWindRadius = 0.025f;

class AnglerPoser {
  public:
    explicit AnglerPoser(const Skeleton& s) : _s(s) {}

    // Standing at rest: arms relaxed at the sides, elbows a little bent.
    Pose Standing() const {
        Pose pose = BindPose(_s);
        for (const auto& [end, side] : Sides()) {
            Rotate(pose, "upper_arm" + end, Roll(side * 6.0f));
            Rotate(pose, "forearm" + end, Pitch(-12.0f));
        }
        return pose;
    }

    // Holding the pole where the game places it in both mittens: the right round the grip, the
    // left on the handle above it, winding a small circle `windTurn` (degrees) round the pole.
    // The body turns well towards the pole and both shoulders reach forward, so that the arms
    // get to it; the head turns back to look ahead.
    Pose Holding(float windTurn, float breath) const {
        Pose pose = BindPose(_s);
        Rotate(pose, "spine", Yaw(24.0f) * Pitch(-8.0f - breath));
        Rotate(pose, "chest", Yaw(18.0f) * Pitch(-6.0f));
        Rotate(pose, "head", Yaw(-34.0f) * Pitch(10.0f));
        Rotate(pose, "shoulder_l", Yaw(40.0f));
        Rotate(pose, "shoulder_r", Yaw(-20.0f));
        const glm::vec3 grip = kPoleGripOnCharacter;
        const glm::vec3 along = PoleDirection();
        const glm::vec3 across = glm::cross(along, PoleUp());
        const double turn = windTurn * kPi / 180.0;
        const glm::vec3 wind =
            (PoleUp() * static_cast<float>(Cos(turn)) + across * static_cast<float>(Sin(turn))) *
            kWindRadius;
        ReachHand(pose, "_r", grip - along * 0.02f, {1.0f, -1.0f, -0.3f});
        ReachHand(pose, "_l", grip + along * kLeftHandAlongPole + wind, {-0.6f, -1.0f, -0.2f});
        return pose;
    }

    // Both arms up, hands open above the head.
    Pose ArmsUp(float wave) const {
        Pose pose = BindPose(_s);
        Rotate(pose, "chest", Pitch(4.0f));
        Rotate(pose, "head", Pitch(-8.0f));
        for (const auto& [end, side] : Sides()) {
            Rotate(pose, "shoulder" + end, Roll(side * 18.0f));
            ReachHand(pose, end, {side * (0.42f + 0.03f * wave), 2.02f, 0.06f},
                      {side * 1.0f, 0.0f, -0.5f});
        }
        return pose;
    }

    void Rotate(Pose& pose, const std::string& joint, glm::quat rotation) const {
        const int index = _s.Index(joint);
        pose.rotations[index] = rotation * pose.rotations[index];
    }
    void Move(Pose& pose, const std::string& joint, glm::vec3 offset) const {
        pose.translations[_s.Index(joint)] += offset;
    }
    // Bends the leg: the thigh swung `swing` degrees forward, the knee bent `knee` degrees.
    void Leg(Pose& pose, const std::string& end, float swing, float knee) const {
        Rotate(pose, "thigh" + end, Pitch(-swing));
        Rotate(pose, "shin" + end, Pitch(knee));
        Rotate(pose, "foot" + end, Pitch(-knee * 0.3f + swing * 0.2f));
    }
    static std::array<std::pair<std::string, float>, 2> Sides() {
        return {{{"_l", -1.0f}, {"_r", 1.0f}}};
    }

  private:
    // Puts the mitten's centre (a little past the wrist) at `target`.
    void ReachHand(Pose& pose, const std::string& end, glm::vec3 target, glm::vec3 elbow) const {
        const std::vector<glm::mat4> model = ModelMatrices(_s, pose);
        const glm::vec3 shoulder(model[_s.Index("upper_arm" + end)][3]);
        const glm::vec3 wristTarget = target - glm::normalize(target - shoulder) * 0.065f;
        Reach(_s, pose, _s.Index("upper_arm" + end), _s.Index("forearm" + end),
              _s.Index("hand" + end), wristTarget, glm::normalize(elbow));
    }

    const Skeleton& _s;
};

// Blends two poses joint by joint: 0 gives `a`, 1 gives `b` (rotations blended the short way
// round and renormalised, which needs no trigonometry).
Pose Mix(const Pose& a, const Pose& b, float t) {
    Pose pose = a;
    for (std::size_t i = 0; i < a.rotations.size(); ++i) {
        const glm::quat to =
            glm::dot(a.rotations[i], b.rotations[i]) < 0.0f ? -b.rotations[i] : b.rotations[i];
        pose.rotations[i] = glm::normalize(a.rotations[i] * (1.0f - t) + to * t);
        pose.translations[i] = a.translations[i] + (b.translations[i] - a.translations[i]) * t;
    }
    return pose;
}

// ---- Clips ----
std::vector<Clip> AnglerClips(const Skeleton& s) {
    const AnglerPoser p(s);
    std::vector<Clip> clips;
    // Breathing: the chest rises and the arms sway a little; 2 s a breath.
    clips.push_back(SampleClip("idle", s, 2.0f, 16, [&](float t) {
        Pose pose = p.Standing();
        const float breath = Wave(t, 2.0f);
        p.Rotate(pose, "chest", Pitch(-1.5f * breath));
        p.Move(pose, "chest", {0.0f, 0.006f * breath, 0.0f});
        p.Rotate(pose, "head", Pitch(1.5f * breath) * Yaw(4.0f * Wave(t, 2.0f, 0.25f)));
        for (const auto& [end, side] : AnglerPoser::Sides()) {
            p.Rotate(pose, "upper_arm" + end, Roll(side * 2.0f * breath));
        }
        return pose;
    }));
    // One stride: legs swing, arms swing against them, the body bobs twice.
    clips.push_back(SampleClip("walk", s, 1.0f, 20, [&](float t) {
        Pose pose = p.Standing();
        const float stride = Wave(t, 1.0f);
        const float lift = Wave(t, 1.0f, 0.25f);
        p.Move(pose, "hips", {0.0f, 0.025f * Wave(t, 0.5f, 0.25f) - 0.02f, 0.0f});
        p.Rotate(pose, "hips", Yaw(6.0f * stride));
        p.Rotate(pose, "chest", Yaw(-9.0f * stride) * Pitch(-4.0f));
        p.Leg(pose, "_l", 28.0f * stride, 10.0f + 38.0f * std::max(lift, 0.0f));
        p.Leg(pose, "_r", -28.0f * stride, 10.0f + 38.0f * std::max(-lift, 0.0f));
        p.Rotate(pose, "upper_arm_l", Pitch(26.0f * stride));
        p.Rotate(pose, "upper_arm_r", Pitch(-26.0f * stride));
        p.Rotate(pose, "forearm_l", Pitch(-18.0f - 14.0f * std::max(-stride, 0.0f)));
        p.Rotate(pose, "forearm_r", Pitch(-18.0f - 14.0f * std::max(stride, 0.0f)));
        return pose;
    }));
    // Turning on the spot: small steps, one foot then the other, leaning into the turn.
    clips.push_back(SampleClip("turn", s, 1.0f, 20, [&](float t) {
        Pose pose = p.Standing();
        const float step = Wave(t, 1.0f);
        p.Leg(pose, "_l", 24.0f * std::max(step, 0.0f), 50.0f * std::max(step, 0.0f));
        p.Leg(pose, "_r", 24.0f * std::max(-step, 0.0f), 50.0f * std::max(-step, 0.0f));
        p.Rotate(pose, "hips", Yaw(6.0f * step));
        p.Rotate(pose, "spine", Yaw(8.0f) * Roll(-3.0f));
        p.Rotate(pose, "head", Yaw(12.0f));
        for (const auto& [end, side] : AnglerPoser::Sides()) {
            p.Rotate(pose, "upper_arm" + end, Roll(side * 10.0f) * Pitch(8.0f * step * side));
        }
        return pose;
    }));
    // The cast: wind up over the right shoulder, swing forward, settle holding the pole.
    clips.push_back(SampleClip("cast", s, 1.0f, 24, [&](float t) {
        const Pose hold = p.Holding(0.0f, 0.0f);
        Pose windUp = p.Holding(0.0f, 0.0f);
        p.Rotate(windUp, "spine", Pitch(14.0f) * Yaw(-12.0f));
        Pose swing = p.Holding(0.0f, 0.0f);
        p.Rotate(swing, "spine", Pitch(-10.0f));
        for (const auto& [end, side] : AnglerPoser::Sides()) {
            p.Rotate(windUp, "upper_arm" + end, Pitch(-70.0f));
            p.Rotate(windUp, "forearm" + end, Pitch(-30.0f));
            p.Rotate(swing, "upper_arm" + end, Pitch(-18.0f));
        }
        if (t < 0.35f) {
            return Mix(hold, windUp, SmoothStep(0.0f, 0.35f, t));
        }
        if (t < 0.55f) {
            return Mix(windUp, swing, SmoothStep(0.35f, 0.55f, t));
        }
        return Mix(swing, hold, SmoothStep(0.55f, 0.95f, t));
    }));
    // Reeling: the left mitten winds once every half second, the body works along.
    clips.push_back(SampleClip("reel", s, 0.5f, 16, [&](float t) {
        Pose pose = p.Holding(360.0f * t / 0.5f, 1.5f * Wave(t, 0.5f));
        p.Move(pose, "hips", {0.0f, -0.008f * (1.0f + Wave(t, 0.25f)), 0.0f});
        return pose;
    }));
    // Cheering: both arms up, waving, one small hop a second.
    clips.push_back(SampleClip("cheer", s, 1.0f, 20, [&](float t) {
        Pose pose = p.ArmsUp(Wave(t, 0.5f));
        const float hop = Wave(t, 1.0f);
        const float rise = std::max(hop, 0.0f);
        const float crouch = std::max(-hop, 0.0f);
        p.Move(pose, "hips", {0.0f, 0.14f * rise - 0.04f * crouch, 0.0f});
        for (const auto& [end, side] : AnglerPoser::Sides()) {
            p.Leg(pose, end, 22.0f * crouch + 10.0f * rise, 45.0f * crouch + 20.0f * rise);
        }
        return pose;
    }));
    return clips;
}

}  // namespace

ModelData MakeAngler() {
    const Skeleton skeleton = AnglerSkeleton();
    ModelData model;
    model.name = "angler";
    model.mesh = AnglerMesh(skeleton);
    model.skeleton = skeleton.Joints();
    model.clips = AnglerClips(skeleton);
    return model;
}

}  // namespace assetgen
