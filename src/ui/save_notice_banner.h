// A short notice of a save problem over the game (the save damaged and kept aside, progress that
// cannot be saved), up for a few seconds, one notice after another. It takes each notice of the
// engine's save database once, so a notice is not shown again when the scene loads anew. It
// never catches a press and changes nothing the game plays by.
#pragma once

#include <string>

#include "core/component.h"
#include "core/game_object.h"
#include "core/object.h"
#include "storage/save_notices.h"
#include "widgets/text_label.h"

class SaveNoticeBanner : public platform::Component {
  public:
    // How long each notice stays up, on the unscaled clock. [Units: seconds]
    static constexpr double kShowSeconds = 4.0;

    // ---- Set in the scene ----
    // The background panel, holding the label: active while a notice is up.
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::TextLabel> text;

    // The player's words for a notice.
    static std::string TextFor(const platform::SaveNotice& notice);

  protected:
    // Hides the panel.
    void OnCreate() override;
    // Takes the notice that is up down when its time is over, then puts up the next one.
    void OnUpdate() override;

  private:
    double _shownAt = 0.0;  // unscaled time at which the notice that is up went up
};
