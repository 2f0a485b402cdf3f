// Widget templates for the parameter editor's tests: the game scene's rows (scene/editor_rows.h),
// a recorder of reported values and readable printing of vectors.
#pragma once

#include <ostream>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/game_object.h"
#include "core/prefab.h"
#include "core/scene.h"
#include "parameter_editor/bool_value.h"
#include "parameter_editor/field_value.h"
#include "parameter_editor/float_value.h"
#include "parameter_editor/int_value.h"
#include "parameter_editor/slider_float_value.h"
#include "parameter_editor/vector3_value.h"
#include "scene/editor_rows.h"
#include "widgets/slider.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"
#include "widgets/toggle.h"
#include "widgets/ui_rect.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace editor_test {

using namespace Torvik::Internal::ParametersEditor;

// The game scene's row templates.
using editor_rows::AddPart;
using editor_rows::BoolRow;
using editor_rows::FloatRow;
using editor_rows::IntRow;
using editor_rows::SliderRow;
using editor_rows::Vector3Row;

// The middle of a widget's rectangle on the display. [Units: pixels]
inline glm::vec2 Middle(const platform::Component& widget) {
    return widget.gameObject().GetComponent<platform::UiRect>()->ScreenRect().Center();
}

// Keeps every value a widget reports.
struct Reports {
    ValueChangeHandler Handler() {
        return [this](const FieldValue& value) { values.push_back(value); };
    }
    std::vector<FieldValue> values;
};
using Values = std::vector<FieldValue>;

}  // namespace editor_test
