/*
 * Marks each showing in `_press`, then hides once it reports a press.
 */
#include "ui/tutorial_screen.h"

void TutorialScreen::OnEnable() {
    _press.MarkShown();
}

void TutorialScreen::OnUpdate() {
    if (_press.PressedThisFrame()) {
        Hide();
    }
}
