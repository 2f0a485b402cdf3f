/*
 * Fills a grid with one marker per step and turns the share of good steps into stars.
 * On_LevelStart prepares the bar and the counters, and each AddProgress then adds to them, so the
 * level start has to come first.
 */
#include "template/steps_bar_handler.h"

#include <cmath>
#include <vector>

#include "content/invariant_number.h"
#include "core/game_object.h"
#include "core/scene.h"
#include "template/game_manager_base.h"
#include "template/slider_handler.h"

namespace Torvik::Internal::BaseTemplate {

GameContextBase& StepsBarHandler::Context() {
    return GameManagerBase::Instance()->Context();
}

void StepsBarHandler::OnCreate() {
    _rect = gameObject().GetComponent<platform::UiRect>();
}

void StepsBarHandler::On_LevelStart() {
    // Wide arithmetic: the labels of the last 32-bit level do not wrap around.
    const std::int64_t level = Context().GetInt(kCurrentLevelProperty);
    currentLevelText->SetText(platform::FormatInt(level + 1));
    nextLevelText->SetText(platform::FormatInt(level + 2));
    Context().SetValue(kStepIndexProperty, std::int32_t{0});

    // The bar carries the left padding twice; the right padding is not read.
    const platform::GridLayout& grid = *stepsGrid;
    const auto steps = static_cast<float>(Context().GetInt(kStepsInLevelProperty));
    const float padding = grid.Padding().left;
    // Each step takes a cell and a gap: cells 40 wide, spacing 10, left padding 8 and 5 steps give
    // 50 * 5 + 16 = 266.
    _rect->SetWidth((grid.CellSize().x + grid.Spacing().x) * steps + padding + padding);

    roundGoodSteps = 0;
    const auto children = grid.transform().Children();
    // Destroying works from a copy, so the loop does not depend on the grid's child list staying
    // as it is.
    const std::vector<platform::Transform*> markers(children.begin(), children.end());
    for (platform::Transform* marker : markers) {
        scene().Destroy(marker->gameObject());
    }
}

void StepsBarHandler::AddProgress(bool isGood) {
    const platform::Prefab& marker = isGood ? stepGood : stepBad;
    if (isGood) {
        ++roundGoodSteps;
    }
    const std::int32_t steps = ReadStepsInLevel(Context());
    scene().Instantiate(marker, &stepsGrid->transform());
    Context().AddToInt(kStepIndexProperty, 1);
    // Rounding up gives a star for the first good step: 1 of 5 is 0.6, so 1 star, and 4 of 5 is
    // 2.4, so 3.
    const float stars = static_cast<float>(roundGoodSteps) / static_cast<float>(steps) * kMaxStars;
    Context().SetValue(kStarsProperty, static_cast<std::int32_t>(std::ceil(stars)));
}

}  // namespace Torvik::Internal::BaseTemplate
