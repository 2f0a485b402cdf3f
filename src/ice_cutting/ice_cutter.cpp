#include "ice_cutting/ice_cutter.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cut_piece.h"
#include "physics/physics_world.h"

void IceCutter::OnCreate() {
    if (line) {
        line->useWorldSpace = true;
    }
    ClearLine();
}

void IceCutter::OnEnable() {
    ClearLine();
    platform::TouchInput& touch = engine().GetInput().Touch();
    // Assigning a new connection ends the old one, so each handler is registered once.
    _fingerDown = touch.OnFingerDown.Connect([this](const auto& finger) { OnFingerDown(finger); });
    _fingerUpdate =
        touch.OnFingerUpdate.Connect([this](const auto& finger) { OnFingerUpdate(finger); });
    _fingerUp = touch.OnFingerUp.Connect([this](const auto& finger) { OnFingerUp(finger); });
}

void IceCutter::OnDisable() {
    _fingerDown.Disconnect();
    _fingerUpdate.Disconnect();
    _fingerUp.Disconnect();
}

void IceCutter::OnFingerDown(const platform::Finger& /*finger*/) {
    ClearLine();
}

void IceCutter::OnFingerUpdate(const platform::Finger& finger) {
    const platform::Ray ray = cam->ScreenPointToRay(finger.screenPosition);
    const auto hit = engine().Physics().Raycast(ray, kRayDistance, platform::kAllLayers,
                                                platform::QueryTriggers::Ignore);
    if (!hit) {
        return;
    }
    _hasDrawnSomething = true;
    const int count = line->PositionCount();
    // The last point is lifted and the hit is not: the lift counts towards the distance.
    if (count == 0 || glm::distance(line->GetPosition(count - 1), hit->point) >=
                          GameManager::Instance().gameConfig->drawingMinimalWorldDistance) {
        line->SetPositionCount(count + 1);
        line->SetPosition(count, hit->point + glm::vec3(0.0f, kLineLift, 0.0f));
    }
}

void IceCutter::OnFingerUp(const platform::Finger& /*finger*/) {
    if (!_hasDrawnSomething || line->PositionCount() < 3) {
        return;
    }
    const auto points = line->Positions();
    if (glm::distance(points.front(), points.back()) > kClosingDistance) {
        return;  // open: the line stays until the next finger-down
    }
    if (!IceCutPiece::EnclosesArea(points)) {
        return;  // nothing to cut out: the line stays, as an open one does
    }
    LastCut = &IceCutPiece::Build(scene(), points, cutMaskMaterial);
    // Hides this object, which removes the handlers; the line keeps its points.
    GameManager::Instance().IceCuttingCompleted();
    _hasDrawnSomething = false;
    if (OnIceCutComplete.HasSubscribers()) {
        OnIceCutComplete.Raise();
    }
}

void IceCutter::ClearLine() {
    // A cutter set up without a line has nothing to clear.
    if (line) {
        line->SetPositionCount(0);
    }
}
