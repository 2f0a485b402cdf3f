// The small objective panel: the objective's short text and the catch counter below it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/object.h"
#include "ui/hud_panel.h"
#include "widgets/text_label.h"

class SmallObjectivePanel : public HudPanel {
  public:
    // The objective, a line break, then the score and the total: "Catch 3 blue fish\n1/3".
    static constexpr std::string_view objectiveFormat = "{0}\n{1}/{2}";

    // The label the text goes to: found when the panel is first created, or at the first
    // ChangeObjectiveText if that comes earlier.
    platform::Ref<platform::TextLabel> objectiveText;

    // Writes the objective and the counter; works while the panel is hidden, even before it was
    // ever shown. Integers in plain decimal.
    void ChangeObjectiveText(std::string objective, std::int32_t score, std::int32_t totalScore);

  protected:
    void OnCreate() override;
};
