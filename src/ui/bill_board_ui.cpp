/*
 * Turns the object along with the main camera while keeping its authored tilt relative to the
 * view.
 */
#include "ui/bill_board_ui.h"

#include "core/errors.h"
#include "core/game_object.h"
#include "core/transform.h"

void BillBoardUI::OnStart() {
    _originalRotation = transform().Rotation();
    _cam = platform::Camera::Main();
    if (!_cam) {
        throw platform::EmptyReferenceError("billboard '" + gameObject().Name() +
                                            "' found no main camera to face");
    }
}

void BillBoardUI::OnUpdate() {
    if (const platform::Camera* cam = _cam.Get()) {
        // The right-hand factor applies first: with an unrotated camera the object keeps its start
        // rotation.
        transform().SetRotation(cam->transform().Rotation() * _originalRotation);
    }
}
