// The in-game tuning panel. Handed an object whose class publishes a field table
// (field_descriptor.h), it builds one widget per field marker in its list, loads each field's
// last edited value from the key-value store into the object, and writes every later edit into
// both; an edit the field table refuses (field_checks.h) goes nowhere and its message goes to the
// error log. It has an idle face and a configurations face (the list), can pause the game clock
// while the list is open, and raises OnRestartLevel on request.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/asset.h"
#include "core/component.h"
#include "core/errors.h"
#include "core/event.h"
#include "core/game_object.h"
#include "core/object.h"
#include "core/prefab.h"
#include "core/transform.h"
#include "core/type_name.h"
#include "parameter_editor/configurator_attribute.h"
#include "parameter_editor/field_checks.h"
#include "parameter_editor/field_descriptor.h"
#include "parameter_editor/field_value.h"
#include "parameter_editor/stored_field_values.h"
#include "storage/key_value_store.h"

namespace Torvik::Internal::ParametersEditor {

class UIConfigurator : public platform::Component {
  public:
    // ---- Set in the scene ----
    // When true, the game clock stops (time scale 0) while the configurations face is shown.
    bool pauseTimescale = false;
    platform::Ref<platform::GameObject> configurationsHolder;  // the list face
    platform::Ref<platform::GameObject> idleHolder;            // the face shown while playing
    // Every widget is created as its last child.
    platform::Ref<platform::Transform> propertiesContainer;
    // Widget templates, one per kind: floatValuePrefab builds a FloatValue row, and so on.
    platform::Prefab floatValuePrefab;
    platform::Prefab intValuePrefab;
    platform::Prefab sliderFloatValuePrefab;
    platform::Prefab boolValuePrefab;
    platform::Prefab vector3ValuePrefab;

    // The configurator most recently created; empty once it is destroyed.
    static platform::Ref<UIConfigurator> Instance() { return _instance; }

    // Raised by RestartLevel; what a restart means is up to the subscriber.
    platform::Event<> OnRestartLevel;

    // ---- Fields ----
    // For each published field of `o` in order, and each of its markers in order (the bare
    // base marker skipped): loads the stored value under the field's name (the field's current
    // value when nothing is stored), appends a widget of the marker's kind to the list, writes
    // the loaded value into the field and shows it in the widget, whose edits then go to the
    // store and the field, unless the table refuses them (field_checks.h): a refused edit is
    // logged with its message and changes nothing. Appends to earlier calls. A stored vector text
    // that does not read throws FormatError at that field; the widgets of earlier fields stay.
    template <PublishesConfiguratorFields T>
    requires std::copy_constructible<T>
    void ExtractConfigurations(const platform::Asset<T>& o);

    // ---- Faces ----
    // Idle face on, list off; with pauseTimescale, the time scale goes to 1 first.
    void ShowIdle();
    // Idle face off, list on; with pauseTimescale, the time scale goes to 0 first.
    void ShowConfigurations();
    // Raises OnRestartLevel, then shows the idle face.
    void RestartLevel();

    // ---- Vector text form ----
    // "x|y|z", each in the general form with at most 7 significant digits: (1, 2.5, -3) gives
    // "1|2.5|-3".
    static std::string SerializeVector3(glm::vec3 vector);
    // The vector of a text of exactly three '|'-separated floats. Throws FormatError: for another
    // number of parts, "Vector3 parse error. Input string \"<text>\" does not contain 3
    // elements."; for the first part that is not a float, "Float parse error while trying to
    // parse Vector3 element \"<part>\".".
    static glm::vec3 DeserializeVector3(std::string_view serialized);

  protected:
    // Becomes Instance and destroys the list's placeholder rows (at the end of the frame).
    void OnCreate() override;
    void OnStart() override { ShowIdle(); }

  private:
    // One marked field of a handed object, with its value reached through type-erased access.
    struct BoundField {
        std::string name;
        std::function<FieldValue()> read;
        std::function<void(const FieldValue&)> write;
        // The message an edit to the value is refused with, or nothing.
        std::function<std::optional<std::string>(const FieldValue&)> refusal;
    };

    // Builds the widget of one marker of the field (steps of ExtractConfigurations).
    void ExtractMarker(const BoundField& field, const ConfiguratorMarker& marker);
    // The widget template of the marker's kind; nullptr for the bare base marker.
    const platform::Prefab* TemplateFor(const ConfiguratorMarker& marker) const;

    static inline platform::Ref<UIConfigurator> _instance;
};

// ---- Templates ----

template <PublishesConfiguratorFields T>
requires std::copy_constructible<T>
void UIConfigurator::ExtractConfigurations(const platform::Asset<T>& o) {
    if (!o) {
        throw platform::EmptyReferenceError("ExtractConfigurations was handed an empty " +
                                            platform::TypeName<T>());
    }
    for (const FieldDescriptor<T>& field : FieldsOf<T>()) {
        const BoundField bound{field.Name(), [o, &field] { return field.Get(*o); },
                               [o, &field](const FieldValue& value) { field.Set(*o, value); },
                               [o, &field](const FieldValue& value) {
                                   return EditRefusal(FieldsOf<T>(), field, *o, value);
                               }};
        for (const ConfiguratorMarker& marker : field.Markers()) {
            ExtractMarker(bound, marker);
        }
    }
}

}  // namespace Torvik::Internal::ParametersEditor
