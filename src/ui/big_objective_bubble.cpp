/*
 * Fills the bubble's label with the objective text and, on a press, hands over from the bubble to
 * play.
 */
#include "ui/big_objective_bubble.h"

#include "game_manager/game_manager.h"
#include "levels/analytics.h"
#include "levels/level_manager.h"
#include "ui/hud.h"
#include "ui/objective_label.h"
#include "ui/small_objective_panel.h"
#include "ui/tutorial_screen.h"
#include "ui/ui_manager.h"

void BigObjectiveBubble::ChangeObjectiveText(std::string objectiveLongDescription) {
    RequireObjectiveLabel(objectiveText, gameObject()).SetText(std::move(objectiveLongDescription));
}

void BigObjectiveBubble::OnCreate() {
    objectiveText = FindObjectiveLabel(gameObject());
}

void BigObjectiveBubble::OnEnable() {
    // Runs on each activation, so a press is measured against the latest showing, not the first.
    _press.MarkShown();
}

void BigObjectiveBubble::OnUpdate() {
    if (!_press.PressedThisFrame()) {
        return;
    }
    Analytics::Instance().LevelStart();
    GameManager::Instance().ReturnToWalking();
    Hud::Instance().ShowPanel<SmallObjectivePanel>();
    if (!LevelManager::Instance().IsFtueCompleted()) {
        UIManager::Instance().ShowScreen<TutorialScreen>();
    }
    // Hiding comes last, so the bubble is still active while the panel and the tutorial screen are
    // shown.
    gameObject().SetActive(false);
}
