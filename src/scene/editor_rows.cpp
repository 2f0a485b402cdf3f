/*
 * Builds the editor's row templates from plain objects with anchored rectangles. Each template's
 * builder calls Row on the root for the rectangle, the widget and its title, then adds the
 * controls with AddPart and stores their addresses in the widget's fields. Sizes come from
 * fractions of the parent, so a row follows the size of the list or cell that holds it.
 */
#include "scene/editor_rows.h"

#include "core/game_object.h"
#include "core/scene.h"
#include "parameter_editor/bool_value.h"
#include "parameter_editor/float_value.h"
#include "parameter_editor/int_value.h"
#include "parameter_editor/slider_float_value.h"
#include "parameter_editor/vector3_value.h"
#include "widgets/slider.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"
#include "widgets/toggle.h"
#include "widgets/ui_rect.h"

using namespace Torvik::Internal::ParametersEditor;

namespace editor_rows {

namespace {

platform::GameObject& Span(platform::GameObject& parent, const char* name, glm::vec2 min,
                           glm::vec2 max) {
    // The new object is a child of `parent`, so `min` and `max` are fractions of the parent's
    // rectangle; the zero size delta adds nothing to them.
    platform::GameObject& object = parent.scene().CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

}  // namespace

// In a row of kRowHeight the controls get 230 * 0.48 = 110.4 units and the title the other 119.6,
// enough for two lines of 44.
platform::GameObject& Part(platform::GameObject& parent, const char* name, float from, float to) {
    return Span(parent, name, {from, 0.0f}, {to, kControlsTop});
}

namespace {

// The row's own rectangle and widget, with the title label across the row above the controls.
template <class Widget>
Widget& Row(platform::GameObject& root) {
    // The root needs this rectangle because the title and the controls are anchored to it.
    // `Widget` must have a `title` field that takes a TextLabel's address.
    auto& rect = root.AddComponent<platform::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& widget = root.AddComponent<Widget>();
    auto& title =
        Span(root, "Title", {0.0f, kControlsTop}, {1.0f, 1.0f}).AddComponent<platform::TextLabel>();
    title.SetFontSize(kRowTextSize);
    widget.title = &title;
    return widget;
}

}  // namespace

platform::Prefab BoolRow() {
    return platform::Prefab("BoolValue", [](platform::GameObject& root) {
        Row<BoolValue>(root).inputField = &AddPart<platform::Toggle>(root, "Box", 0.0f, 0.15f);
    });
}

platform::Prefab IntRow() {
    return platform::Prefab("IntValue", [](platform::GameObject& root) {
        Row<IntValue>(root).inputField = &AddPart<platform::TextInput>(root, "Input", 0.0f, 1.0f);
    });
}

platform::Prefab FloatRow() {
    return platform::Prefab("FloatValue", [](platform::GameObject& root) {
        Row<FloatValue>(root).inputField = &AddPart<platform::TextInput>(root, "Input", 0.0f, 1.0f);
    });
}

platform::Prefab SliderRow() {
    return platform::Prefab("SliderFloatValue", [](platform::GameObject& root) {
        auto& widget = Row<SliderFloatValue>(root);
        widget.slider = &AddPart<platform::Slider>(root, "Slider", 0.0f, 0.8f);
        // Starting at 0.82 leaves a gap of 2 % of the row's width after the slider. Row sizes only
        // the title's text, so this label sets its own.
        auto& value = AddPart<platform::TextLabel>(root, "Value", 0.82f, 1.0f);
        value.SetFontSize(kRowTextSize);
        widget.text = &value;
    });
}

platform::Prefab Vector3Row() {
    return platform::Prefab("Vector3Value", [](platform::GameObject& root) {
        auto& widget = Row<Vector3Value>(root);
        // The order here fixes which input is which: index 0 is X, 1 is Y and 2 is Z, each a third
        // of the width.
        widget.inputFields = {&AddPart<platform::TextInput>(root, "X", 0.0f, 1.0f / 3.0f),
                              &AddPart<platform::TextInput>(root, "Y", 1.0f / 3.0f, 2.0f / 3.0f),
                              &AddPart<platform::TextInput>(root, "Z", 2.0f / 3.0f, 1.0f)};
    });
}

}  // namespace editor_rows
