/*
 * While the gauge is active, each frame tests for full, drains, then tests for empty. The two
 * flags hold each event to one raise until the fill has left that limit again.
 */
#include "player/catching_fish_progress_bar.h"

#include <algorithm>

#include "engine/engine.h"

void CatchingFishProgressBar::Empty() {
    fill->SetFillAmount(0.0f);
}

void CatchingFishProgressBar::Fill(float amount) {
    fill->SetFillAmount(std::clamp(fill->FillAmount() + amount, 0.0f, 1.0f));
}

void CatchingFishProgressBar::OnUpdate() {
    if (!_isActive) {
        return;
    }
    // Tested before the drain: a 0.02 s frame takes 0.7 × 0.02 = 0.014, so a full gauge would
    // afterwards read 0.986.
    if (fill->FillAmount() >= 1.0f) {
        if (!_filledEventCalled) {
            _filledEventCalled = true;
            OnFilled.Raise();
        }
    } else {
        _filledEventCalled = false;
    }

    Fill(-kDrainPerSecond * engine().Clock().DeltaTime());

    if (fill->FillAmount() <= 0.0f) {
        if (!_emptiedEventCalled) {
            _emptiedEventCalled = true;
            OnEmptied.Raise();
        }
    } else {
        _emptiedEventCalled = false;
    }
}
