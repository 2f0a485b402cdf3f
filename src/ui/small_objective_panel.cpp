/*
 * Writes an objective and its catch counter into the panel's label. The label is looked up at
 * creation, and again by ChangeObjectiveText while the reference is empty, so the text can be set
 * before the panel was ever created.
 */
#include "ui/small_objective_panel.h"

#include <array>

#include "ui/objective_label.h"

namespace {

// Fills "{0}", "{1}", ... of `format` with the arguments of those indexes. Other text, braces
// included, is kept as it is.
template <std::size_t N>
std::string FillIndexed(std::string_view format, const std::array<std::string, N>& arguments) {
    std::string filled;
    for (std::size_t at = 0; at < format.size(); ++at) {
        // Only a single digit below N between braces counts: with three arguments "{2}" is filled,
        // while "{3}", "{10}" and a "{0" cut off at the end are copied as text.
        const bool placeholder = format[at] == '{' && at + 2 < format.size() &&
                                 format[at + 2] == '}' && format[at + 1] >= '0' &&
                                 static_cast<std::size_t>(format[at + 1] - '0') < N;
        if (placeholder) {
            // Inserted text is not scanned again, so an objective that itself contains "{1}" keeps
            // it.
            filled += arguments[static_cast<std::size_t>(format[at + 1] - '0')];
            // Together with the loop's own step this passes all three characters of the
            // placeholder.
            at += 2;
        } else {
            filled += format[at];
        }
    }
    return filled;
}

}  // namespace

void SmallObjectivePanel::OnCreate() {
    objectiveText = FindObjectiveLabel(gameObject());
}

void SmallObjectivePanel::ChangeObjectiveText(std::string objective, std::int32_t score,
                                              std::int32_t totalScore) {
    if (!objectiveText) {
        objectiveText = FindObjectiveLabel(gameObject());
    }
    RequireObjectiveLabel(objectiveText, gameObject())
        .SetText(FillIndexed<3>(objectiveFormat, {std::move(objective), std::to_string(score),
                                                  std::to_string(totalScore)}));
}
