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

platform::GameObject& Part(platform::GameObject& parent, const char* name, float from, float to) {
    platform::GameObject& object = parent.scene().CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.SetAnchors({from, 0.0f}, {to, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

namespace {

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

}  // namespace

platform::Prefab BoolRow() {
    return platform::Prefab("BoolValue", [](platform::GameObject& root) {
        Row<BoolValue>(root).inputField = &AddPart<platform::Toggle>(root, "Box", 0.5f, 0.6f);
    });
}

platform::Prefab IntRow() {
    return platform::Prefab("IntValue", [](platform::GameObject& root) {
        Row<IntValue>(root).inputField = &AddPart<platform::TextInput>(root, "Input", 0.5f, 1.0f);
    });
}

platform::Prefab FloatRow() {
    return platform::Prefab("FloatValue", [](platform::GameObject& root) {
        Row<FloatValue>(root).inputField = &AddPart<platform::TextInput>(root, "Input", 0.5f, 1.0f);
    });
}

platform::Prefab SliderRow() {
    return platform::Prefab("SliderFloatValue", [](platform::GameObject& root) {
        auto& widget = Row<SliderFloatValue>(root);
        widget.slider = &AddPart<platform::Slider>(root, "Slider", 0.5f, 0.9f);
        widget.text = &AddPart<platform::TextLabel>(root, "Value", 0.9f, 1.0f);
    });
}

platform::Prefab Vector3Row() {
    return platform::Prefab("Vector3Value", [](platform::GameObject& root) {
        auto& widget = Row<Vector3Value>(root);
        widget.inputFields = {&AddPart<platform::TextInput>(root, "X", 0.4f, 0.6f),
                              &AddPart<platform::TextInput>(root, "Y", 0.6f, 0.8f),
                              &AddPart<platform::TextInput>(root, "Z", 0.8f, 1.0f)};
    });
}

}  // namespace editor_rows
