/*
 * Fills three text inputs from a vector and reports a whole vector whenever one of them changes.
 * The inputs share one listener, which reads all three texts afresh, so no copy of the vector is
 * kept between edits.
 */
#include "parameter_editor/vector3_value.h"

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "content/invariant_number.h"
#include "core/errors.h"

namespace Torvik::Internal::ParametersEditor {

void Vector3Value::Init(const std::string& propertyName, ValueChangeHandler onValueChange,
                        const FieldValue& initialValue, const ConfiguratorMarker& /*attribute*/) {
    const std::string what = Describe("Vector3Value", propertyName);
    const auto initial = Expect<glm::vec3>(initialValue, what);
    if (inputFields.size() < kComponents) {
        throw platform::IndexOutOfRangeError(what + " needs 3 text inputs (x, y, z), not " +
                                             std::to_string(inputFields.size()));
    }
    title->SetText(propertyName);

    // One listener for the three inputs: the vector as the three texts read now.
    const auto listener = std::make_shared<const std::function<void()>>(
        [this, onValueChange = std::move(onValueChange)] {
            // Starting from zero settles unreadable texts: "1", "abc" and "3" report (1, 0, 3).
            glm::vec3 vector(0.0f);
            for (glm::length_t i = 0; i < glm::vec3::length(); ++i) {
                if (const auto component = platform::ParseFloat(inputFields[i]->Text())) {
                    vector[i] = *component;
                }
            }
            onValueChange(vector);
        });
    for (glm::length_t i = 0; i < glm::vec3::length(); ++i) {
        platform::TextInput& input = *inputFields[i];
        // The text goes in before this input's listener is connected, so filling the row reports
        // nothing.
        input.SetText(platform::FormatFloatGeneral(initial[i]));
        // Each connection holds a share of the listener, keeping it alive after Init returns.
        _listeners[i] =
            input.OnValueChanged.Connect([listener](const std::string&) { (*listener)(); });
    }
}

}  // namespace Torvik::Internal::ParametersEditor
