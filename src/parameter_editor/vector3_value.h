// The vector row of the parameter editor: edits a vector of three floats in three text inputs
// (x, y, z), reporting the whole vector on every edit of any of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/object.h"
#include "parameter_editor/property_value_base.h"
#include "widgets/text_input.h"

namespace Torvik::Internal::ParametersEditor {

class Vector3Value : public PropertyValueBase {
  public:
    // ---- Set in the widget template ----
    // The first three are x, y and z; further inputs are not used. [Limit: at least 3]
    std::vector<platform::Ref<platform::TextInput>> inputFields;

    // Sets the title and, input by input, its text (general form, at most 7 significant digits)
    // and then its listener. On any edit of the three, reports the vector read from all three
    // texts, a component whose text does not read as a float taken as 0. Fewer than three inputs
    // throw IndexOutOfRangeError before anything is shown.
    void Init(const std::string& propertyName, ValueChangeHandler onValueChange,
              const FieldValue& initialValue, const ConfiguratorMarker& attribute) override;

  private:
    static constexpr std::size_t kComponents = 3;  // x, y, z

    std::array<platform::Connection, kComponents> _listeners;  // end with the widget
};

}  // namespace Torvik::Internal::ParametersEditor
