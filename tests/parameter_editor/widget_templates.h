// Widget templates for the parameter editor's tests, laid out as rows: the title on the left and
// the controls on the right of a row rectangle that fills its parent (or its grid cell). Also a
// recorder of reported values and readable printing of vectors.
#pragma once

#include <ostream>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "parameter_editor/bool_value.h"
#include "parameter_editor/field_value.h"
#include "parameter_editor/float_value.h"
#include "parameter_editor/int_value.h"
#include "parameter_editor/slider_float_value.h"
#include "parameter_editor/vector3_value.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "platform/scene.h"
#include "platform/slider.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "platform/toggle.h"
#include "platform/ui_rect.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace editor_test {

using namespace Torvik::Internal::ParametersEditor;

// A child of `parent` spanning the fractions [from, to] of its width and its whole height.
inline platform::GameObject& Part(platform::GameObject& parent, const char* name, float from,
                                  float to) {
    platform::GameObject& object = parent.scene().CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.SetAnchors({from, 0.0f}, {to, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

template <class Control>
Control& AddPart(platform::GameObject& parent, const char* name, float from, float to) {
    return Part(parent, name, from, to).AddComponent<Control>();
}

// The row's own rectangle and widget, with the title label over the left 40 %.
template <class Widget>
Widget& Row(platform::GameObject& root) {
    auto& rect = root.AddComponent<platform::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& widget = root.AddComponent<Widget>();
    widget.title = &AddPart<platform::TextLabel>(root, "Title", 0.0f, 0.4f);
    return widget;
}

inline platform::Prefab BoolRow() {
    return platform::Prefab("BoolValue", [](platform::GameObject& root) {
        Row<BoolValue>(root).inputField = &AddPart<platform::Toggle>(root, "Box", 0.5f, 0.6f);
    });
}
inline platform::Prefab IntRow() {
    return platform::Prefab("IntValue", [](platform::GameObject& root) {
        Row<IntValue>(root).inputField = &AddPart<platform::TextInput>(root, "Input", 0.5f, 1.0f);
    });
}
inline platform::Prefab FloatRow() {
    return platform::Prefab("FloatValue", [](platform::GameObject& root) {
        Row<FloatValue>(root).inputField = &AddPart<platform::TextInput>(root, "Input", 0.5f, 1.0f);
    });
}
// The slider over 50 % to 90 % of the row, its label after it.
inline platform::Prefab SliderRow() {
    return platform::Prefab("SliderFloatValue", [](platform::GameObject& root) {
        auto& widget = Row<SliderFloatValue>(root);
        widget.slider = &AddPart<platform::Slider>(root, "Slider", 0.5f, 0.9f);
        widget.text = &AddPart<platform::TextLabel>(root, "Value", 0.9f, 1.0f);
    });
}
inline platform::Prefab Vector3Row() {
    return platform::Prefab("Vector3Value", [](platform::GameObject& root) {
        auto& widget = Row<Vector3Value>(root);
        widget.inputFields = {&AddPart<platform::TextInput>(root, "X", 0.4f, 0.6f),
                              &AddPart<platform::TextInput>(root, "Y", 0.6f, 0.8f),
                              &AddPart<platform::TextInput>(root, "Z", 0.8f, 1.0f)};
    });
}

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
