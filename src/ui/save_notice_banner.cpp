/*
 * Shows save problems one at a time as short texts over the game. Each update first checks whether
 * the notice that is up has had its time, and only with the panel hidden asks the save database
 * for another, so further notices wait there until their turn.
 */
#include "ui/save_notice_banner.h"

#include "engine/engine.h"

namespace {

// Rounding allowed on the time a notice is up, as for the clock's other due times.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

std::string SaveNoticeBanner::TextFor(const platform::SaveNotice& notice) {
    switch (notice.problem) {
        case platform::SaveProblem::MovedAside:
            // Only the file name is shown, without its folders.
            return "Your save was damaged; it was kept as " + notice.keptAs.filename().string() +
                   " and a new game started";
        case platform::SaveProblem::PlayingFromCopy:
            return "Your save can't be written; progress won't be saved this session";
        case platform::SaveProblem::StartedInMemory:
            return "Your save can't be used; a new game started and progress won't be saved";
        case platform::SaveProblem::SavingFailed:
            break;
    }
    return "Progress can't be saved right now";
}

void SaveNoticeBanner::OnCreate() {
    panel->SetActive(false);
}

void SaveNoticeBanner::OnUpdate() {
    const double now = engine().Clock().UnscaledTime();
    if (panel->ActiveSelf()) {
        // A notice put up at 10.0 s stays until the first update at about 14.0 s; the tolerance
        // keeps a tiny rounding error from costing one more frame.
        if (now - _shownAt < kShowSeconds - kTimeTolerance) {
            return;
        }
        // No return follows, so a waiting notice can replace the old one in the same update.
        panel->SetActive(false);
    }
    const auto notice = engine().Database().Notices().TakeUnshown();
    if (!notice) {
        return;
    }
    text->SetText(TextFor(*notice));
    panel->SetActive(true);
    _shownAt = now;
}
