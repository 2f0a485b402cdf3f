/*
 * Keeps a level's progress in the game context and mirrors it on a slider. On_LevelStart and
 * AddProgress do not move the slider themselves: they write context properties, and the
 * subscription made in OnStart brings each change to the slider. On_LevelStart has to come before
 * a level's first AddProgress, because steps add up in the context.
 */
#include "template/slider_handler.h"

#include <cstdint>

#include "content/invariant_number.h"
#include "core/errors.h"
#include "template/game_manager_base.h"

namespace Torvik::Internal::BaseTemplate {

std::int32_t ReadStepsInLevel(const GameContextBase& context) {
    const std::int32_t steps = context.GetInt(kStepsInLevelProperty);
    if (steps <= 0) {
        throw platform::EngineError(std::string("context property '") + kStepsInLevelProperty +
                                    "' is " + platform::FormatInt(steps) +
                                    "; the progress modules need a positive step count");
    }
    return steps;
}

GameContextBase& SliderHandler::Context() {
    return GameManagerBase::Instance()->Context();
}

void SliderHandler::OnStart() {
    _contextSubscription =
        Context().OnContextChanged.Connect([this](GameContextBase& obj) { ContextChanged(obj); });
    // The subscription reports only later changes, so the value already in the context is shown
    // here.
    UpdateSlider();
}

void SliderHandler::On_LevelStart() {
    // Wide arithmetic: the labels of the last 32-bit level do not wrap around.
    const std::int64_t level = Context().GetInt(kCurrentLevelProperty);
    if (currentLevelText) {
        currentLevelText->SetText("Level " + platform::FormatInt(level + 1));
    }
    if (nextLevelText) {
        nextLevelText->SetText(platform::FormatInt(level + 2));
    }
    Context().SetValue(kCompletionProperty, 0.0f);
    Context().SetValue(kStepIndexProperty, std::int32_t{0});
    Context().SetValue(kStarsProperty, std::int32_t{0});
    roundGoodSteps = 0;
}

void SliderHandler::AddProgress(bool isGood) {
    if (isGood) {
        ++roundGoodSteps;
    }
    // Read before StepIndex is raised, so a step count of 0 or less throws with the context still
    // unchanged.
    const std::int32_t steps = ReadStepsInLevel(Context());
    Context().AddToInt(kStepIndexProperty, 1);
    const std::int32_t done = Context().GetInt(kStepIndexProperty);
    // With 4 steps in the level, the third call writes 3 / 4 = 0.75; without the casts, integer
    // division would give 0.
    Context().SetValue(kCompletionProperty, static_cast<float>(done) / static_cast<float>(steps));
}

void SliderHandler::UpdateSlider() {
    slider->SetValue(Context().GetFloat(kCompletionProperty));
}

void SliderHandler::ContextChanged(GameContextBase& /*obj*/) {
    UpdateSlider();
}

}  // namespace Torvik::Internal::BaseTemplate
