/*
 * Stores where a tween starts and ends, then writes the value for a given progress to the
 * transform. BeginTween has to run before ApplyTween, which takes both ends from the record. The
 * kind decides which union member holds them, so the two switches must agree: look-ats use the
 * pair of rotations, the other kinds with a target use the line.
 */
#include "tween/tween.h"

namespace platform {

namespace {

// The smallest turn from one angle to another, in (−180, 180]. [Units: degrees]
float ShortestTurn(float fromDegrees, float toDegrees) {
    // From 350 to 10 the difference of -340 wraps to 20 and is kept; from 10 to 350 it is 340,
    // which becomes -20.
    const float turn = WrapDegrees(toDegrees - fromDegrees);
    return turn > 180.0f ? turn - 360.0f : turn;
}

glm::vec3 ShortestTurns(glm::vec3 fromDegrees, glm::vec3 toDegrees) {
    return {ShortestTurn(fromDegrees.x, toDegrees.x), ShortestTurn(fromDegrees.y, toDegrees.y),
            ShortestTurn(fromDegrees.z, toDegrees.z)};
}

// Below this length a look direction has no heading. [Units: world units]
constexpr float kLeastLookDistance = 1e-6f;

}  // namespace

void BeginTween(Tween& tween, const Transform& target, glm::vec3 end) {
    // A look-at overwrites this with rotations in the same storage, so its case works from the
    // parameter and not from line.to.
    tween.line.to = end;
    switch (tween.kind) {
        case TweenKind::Position:
            tween.line.from = target.Position();
            break;
        case TweenKind::LocalPosition:
            tween.line.from = target.LocalPosition();
            break;
        case TweenKind::Height:
            // Only y is used for this kind; x and z are filled with 0.
            tween.line.from = glm::vec3(0.0f, target.Position().y, 0.0f);
            break;
        case TweenKind::Scale:
            tween.line.from = target.LocalScale();
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            tween.line.from = tween.kind == TweenKind::Rotation ? target.EulerAngles()
                                                                : target.LocalEulerAngles();
            break;
        }
        case TweenKind::LookAt: {
            // No direction (a point at the object's own position) keeps the rotation.
            const glm::vec3 toward = end - target.Position();
            tween.look.from = target.Rotation();
            tween.look.to =
                glm::length(toward) < kLeastLookDistance ? tween.look.from : LookRotation(toward);
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

void ApplyTween(const Tween& tween, Transform& target, float progress) {
    // The end is written from the stored value, because from + (to - from) can differ from it by
    // rounding.
    const bool atEnd = progress >= 1.0f;
    // Progress 0.5 gives 1 - 0.5 * 0.5 = 0.75, so three quarters of the way is done at half time.
    const float eased = EaseOutQuad(progress);
    // Positions, heights and scales move in a straight line.
    const auto along = [&] {
        return atEnd ? tween.line.to : tween.line.from + (tween.line.to - tween.line.from) * eased;
    };
    switch (tween.kind) {
        case TweenKind::Position:
            target.SetPosition(along());
            break;
        case TweenKind::LocalPosition:
            target.SetLocalPosition(along());
            break;
        case TweenKind::Height: {
            // The position is read again at every step, so x and z keep what other code has set
            // since the last one.
            glm::vec3 position = target.Position();
            position.y = along().y;
            target.SetPosition(position);
            break;
        }
        case TweenKind::Scale:
            target.SetLocalScale(along());
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // The angles are blended, not the quaternions: from 350 to 10 at eased 0.5 the angle
            // is 350 + 20 * 0.5 = 360, and the end then uses 10 itself.
            const glm::quat rotation =
                atEnd ? QuatFromEuler(tween.line.to)
                      : QuatFromEuler(tween.line.from +
                                      ShortestTurns(tween.line.from, tween.line.to) * eased);
            if (tween.kind == TweenKind::Rotation) {
                target.SetRotation(rotation);
            } else {
                target.SetLocalRotation(rotation);
            }
            break;
        }
        case TweenKind::LookAt: {
            target.SetRotation(atEnd ? tween.look.to
                                     : glm::slerp(tween.look.from, tween.look.to, eased));
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

}  // namespace platform
