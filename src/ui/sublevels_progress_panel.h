// The row of sub-level icons shown between sub-levels: icons of the sub-levels already done
// switch to the completed sprite and grow at once, the one just completed half a second later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/object.h"
#include "ui/hud_panel.h"
#include "widgets/image.h"

class SublevelsProgressPanel : public HudPanel {
  public:
    // Uniform scale of a completed icon; an uncompleted one has scale 1. [Units: factor]
    static constexpr float kCompletedScale = 1.2f;
    // Delay before the icon of the sub-level just completed changes. [Units: seconds]
    static constexpr float kRevealDelay = 0.5f;

    // ---- Set in the scene ----
    // One icon per sub-level of a level, in order.
    std::vector<platform::Ref<platform::Image>> subLevels;
    // Sprite names of a completed and of an uncompleted sub-level.
    std::string levelCompletedSprite;
    std::string levelUncompletedSprite;

    // The sub-level whose icon UpdateProgressWithDelay reveals.
    std::int32_t subLvlIndex = 0;

    SublevelsProgressPanel();

    // Marks the icons before `subLvl` (0-based, the sub-level just completed) at once and the
    // icon of `subLvl` 0.5 s later. Throws IndexOutOfRangeError, changing nothing, when
    // `subLevels` has no icon for `subLvl`.
    void UpdateProgress(std::int32_t subLvl);
    // Marks the icon of `subLvlIndex`; called by name, 0.5 s after UpdateProgress.
    void UpdateProgressWithDelay();

  protected:
    // Resets every icon to the uncompleted sprite at scale 1.
    void OnEnable() override;

  private:
    void MarkCompleted(std::int32_t index);
};
