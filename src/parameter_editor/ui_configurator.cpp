/*
 * Builds the rows of the tuning panel and carries edits from them to the game. For each marker,
 * the stored value is loaded, a row is made from the matching template, the value is written to
 * the field, and the row is started with a handler. Later edits come back through that handler,
 * which asks for a refusal before it touches the store or the field. The two faces switch
 * separately from this and may also drive the game clock.
 */
#include "parameter_editor/ui_configurator.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/invariant_number.h"
#include "core/errors.h"
#include "core/scene.h"
#include "engine/engine.h"
#include "parameter_editor/property_value_base.h"
#include "storage/key_value_store.h"

namespace Torvik::Internal::ParametersEditor {

namespace {

// Joins several lambdas into one visitor: the using declaration puts their call operators in one
// overload set, so the marker's type selects the lambda.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Spelled out for compilers without class template argument deduction for aggregates.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

void UIConfigurator::OnCreate() {
    _instance = this;
    const auto children = propertiesContainer->Children();
    // Works from a copy of the child list, so the loop does not depend on the container's own list
    // while objects are being destroyed.
    const std::vector<platform::Transform*> placeholders(children.begin(), children.end());
    for (platform::Transform* placeholder : placeholders) {
        scene().Destroy(placeholder->gameObject());
    }
}

// ---- Fields ----

void UIConfigurator::ExtractMarker(const BoundField& field, const ConfiguratorMarker& marker) {
    const platform::Prefab* widgetTemplate = TemplateFor(marker);
    if (widgetTemplate == nullptr) {
        return;
    }
    // The marker's name only changes the title. The store key stays the field's name, so retitling
    // a row keeps its saved value.
    const std::string& name = BaseOf(marker).Name;
    const std::string& title = name.empty() ? field.name : name;

    // Loading comes before the row is made, so a stored text that does not read throws with no row
    // added and the field untouched.
    const FieldValue loaded = LoadFieldValue(engine().Store(), field.name, field.read());
    // The store is reached at each edit: the widget may outlive this configurator.
    ValueChangeHandler handler = [key = field.name, write = field.write,
                                  refusal = field.refusal](const FieldValue& value) {
        // The captures are copies because `field` lives only for one pass of the caller's loop,
        // while edits arrive long after.
        platform::Engine& engine = platform::Engine::Current();
        if (const std::optional<std::string> refused = refusal(value)) {
            engine.Errors().Log(*refused);
            return;
        }
        StoreFieldValue(engine.Store(), key, value);
        write(value);
    };

    platform::GameObject& copy = scene().Instantiate(*widgetTemplate, &*propertiesContainer);
    auto* widget = copy.GetComponent<PropertyValueBase>();
    if (widget == nullptr) {
        // The copy is already in the list, so it is removed before the throw.
        scene().Destroy(copy);
        throw platform::EmptyReferenceError("widget template '" + widgetTemplate->Name() +
                                            "' for field '" + field.name +
                                            "' has no value widget on its root");
    }
    // Written here because Init never reports the initial value to the handler.
    field.write(loaded);
    widget->Init(title, std::move(handler), loaded, marker);
}

const platform::Prefab* UIConfigurator::TemplateFor(const ConfiguratorMarker& marker) const {
    return std::visit(
        Overloaded{
            [](const ConfiguratorAttribute&) -> const platform::Prefab* { return nullptr; },
            [&](const FloatFromConfiguratorAttribute&) { return &floatValuePrefab; },
            [&](const IntFromConfiguratorAttribute&) { return &intValuePrefab; },
            [&](const SliderFloatFromConfiguratorAttribute&) { return &sliderFloatValuePrefab; },
            [&](const BoolFromConfiguratorAttribute&) { return &boolValuePrefab; },
            [&](const Vector3FromConfiguratorAttribute&) { return &vector3ValuePrefab; },
        },
        marker);
}

// ---- Faces ----

void UIConfigurator::ShowIdle() {
    // Sets exactly 1 rather than an earlier scale: a game running at 0.5 before the list opened
    // continues at 1. Without pauseTimescale the clock is left alone.
    if (pauseTimescale) {
        engine().Clock().SetTimeScale(1.0f);
    }
    idleHolder->SetActive(true);
    configurationsHolder->SetActive(false);
}

void UIConfigurator::ShowConfigurations() {
    if (pauseTimescale) {
        engine().Clock().SetTimeScale(0.0f);
    }
    idleHolder->SetActive(false);
    configurationsHolder->SetActive(true);
}

void UIConfigurator::RestartLevel() {
    if (OnRestartLevel.HasSubscribers()) {
        OnRestartLevel.Raise();
    }
    // Comes after the subscribers, so they run with the face and time scale still as they were; it
    // happens even when there are none.
    ShowIdle();
}

// ---- Vector text form ----

std::string UIConfigurator::SerializeVector3(glm::vec3 vector) {
    return platform::FormatFloatGeneral(vector.x) + "|" + platform::FormatFloatGeneral(vector.y) +
           "|" + platform::FormatFloatGeneral(vector.z);
}

glm::vec3 UIConfigurator::DeserializeVector3(std::string_view serialized) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t bar = serialized.find('|', start);
        // For "1|2.5|-3" the bars are at 1 and 5, giving "1", "2.5" and "-3". For the last part
        // `bar` is npos, and substr cuts the oversized count at the end of the text.
        parts.push_back(serialized.substr(start, bar - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    // Empty parts count: an empty text has one part, and "1|2|3|" has four, so both are refused
    // here.
    if (parts.size() != 3) {
        throw platform::FormatError("Vector3 parse error. Input string " + Quoted(serialized) +
                                    " does not contain 3 elements.");
    }
    glm::vec3 vector(0.0f);
    for (glm::length_t i = 0; i < glm::vec3::length(); ++i) {
        const auto component = platform::ParseFloat(parts[i]);
        if (!component) {
            throw platform::FormatError("Float parse error while trying to parse Vector3 element " +
                                        Quoted(parts[i]) + ".");
        }
        vector[i] = *component;
    }
    return vector;
}

}  // namespace Torvik::Internal::ParametersEditor
