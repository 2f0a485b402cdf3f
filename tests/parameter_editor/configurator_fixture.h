// A scene with the tuning panel: a full-screen configurator whose idle face and list face are
// children of it, the list's container laying its rows out one per 100-pixel line, and the five
// widget templates. Also a small record that publishes every kind of field.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "parameter_editor/field_descriptor.h"
#include "parameter_editor/ui_configurator.h"
#include "widget_templates.h"
#include "widgets/grid_layout.h"
#include "widgets/ui_fixture.h"

namespace editor_test {

enum class Mode : std::int32_t { Calm = 0, Wild = 1 };

// One field of each kind, a field with two markers, one with only the bare marker, an unmarked
// one and a private one.
class Tuning {
  public:
    float speed = 0.1f;                         // float, titled "Speed"
    std::int32_t count = 5;                     // integer
    float volume = 0.25f;                       // slider from 0 to 1
    bool enabled = true;                        // boolean
    glm::vec3 range{1.0f / 3.0f, 2.5f, -3.0f};  // vector
    Mode mode = Mode::Wild;                     // integer
    float hidden = 7.0f;                        // bare marker: no widget
    float twice = 1.5f;                         // float and slider: two widgets
    float unmarked = 9.0f;                      // published without markers

    std::int32_t Secret() const { return secret; }

  private:
    std::int32_t secret = 3;  // integer

    friend const FieldTable<Tuning>& ConfiguratorFields(std::type_identity<Tuning>) {
        static const FieldTable<Tuning> table{
            Field("speed", &Tuning::speed, FloatFromConfiguratorAttribute{{"Speed"}}),
            Field("count", &Tuning::count, IntFromConfiguratorAttribute{}),
            Field("volume", &Tuning::volume, SliderFloatFromConfiguratorAttribute{}),
            Field("enabled", &Tuning::enabled, BoolFromConfiguratorAttribute{}),
            Field("range", &Tuning::range, Vector3FromConfiguratorAttribute{}),
            Field("mode", &Tuning::mode, IntFromConfiguratorAttribute{}),
            Field("hidden", &Tuning::hidden, ConfiguratorAttribute{{"Hidden"}}),
            Field("twice", &Tuning::twice, FloatFromConfiguratorAttribute{},
                  SliderFloatFromConfiguratorAttribute{{}, 0.0f, 2.0f}),
            Field("unmarked", &Tuning::unmarked),
            Field("secret", &Tuning::secret, IntFromConfiguratorAttribute{}),
        };
        return table;
    }
};

class ConfiguratorTest : public UiTest {
  protected:
    // The panel; its creation hook runs at once, its start in the next frame.
    UIConfigurator& PlaceConfigurator(bool pauseTimescale = false, int placeholderRows = 0) {
        const platform::PixelRect display{{0.0f, 0.0f}, engine->GetDisplay().Size()};
        platform::Scene::BuildScope scope(scene());
        platform::GameObject& root = Place("Configurator", display);
        auto& configurator = root.AddComponent<UIConfigurator>();
        platform::GameObject& idle = Place("Idle", display, &root);
        platform::GameObject& list = Place("List", display, &root);
        platform::GameObject& container = Place("Container", display, &list);
        auto& grid = container.AddComponent<platform::GridLayout>();
        grid.SetColumnCount(1);
        grid.SetCellSize({display.Width(), 100.0f});
        for (int i = 0; i < placeholderRows; ++i) {
            Place("Placeholder", {{0, 0}, {10, 10}}, &container);
        }
        configurator.pauseTimescale = pauseTimescale;
        configurator.idleHolder = &idle;
        configurator.configurationsHolder = &list;
        configurator.propertiesContainer = &container.transform();
        configurator.floatValuePrefab = FloatRow();
        configurator.intValuePrefab = IntRow();
        configurator.sliderFloatValuePrefab = SliderRow();
        configurator.boolValuePrefab = BoolRow();
        configurator.vector3ValuePrefab = Vector3Row();
        return configurator;
    }

    // The list's rows, in order.
    static std::vector<platform::GameObject*> Rows(const UIConfigurator& configurator) {
        std::vector<platform::GameObject*> rows;
        for (platform::Transform* child : configurator.propertiesContainer->Children()) {
            rows.push_back(&child->gameObject());
        }
        return rows;
    }
    // "<widget class>: <title>" per row.
    static std::vector<std::string> RowTitles(const UIConfigurator& configurator) {
        std::vector<std::string> titles;
        for (const platform::GameObject* row : Rows(configurator)) {
            titles.push_back(row->Name() + ": " +
                             row->GetComponent<PropertyValueBase>()->title->Text());
        }
        return titles;
    }
    // The widget of class W in row `index`.
    template <class W>
    static W& RowWidget(const UIConfigurator& configurator, std::size_t index) {
        W* widget = Rows(configurator).at(index)->GetComponent<W>();
        if (widget == nullptr) {
            throw std::logic_error("row " + std::to_string(index) + " is not a " +
                                   platform::TypeName<W>());
        }
        return *widget;
    }

    platform::KeyValueStore& store() { return engine->Store(); }
};

}  // namespace editor_test
