// The parameter editor's vector text form "x|y|z" as stored in the save file: any text either
// reads as a vector or fails with FormatError, and the text written for a vector read reads
// back, with NaN where it had NaN.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/errors.h"
#include "parameter_editor/ui_configurator.h"

using Torvik::Internal::ParametersEditor::UIConfigurator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    glm::vec3 vector;
    try {
        vector = UIConfigurator::DeserializeVector3(text);
    } catch (const platform::FormatError&) {
        return 0;
    }
    const glm::vec3 again =
        UIConfigurator::DeserializeVector3(UIConfigurator::SerializeVector3(vector));
    for (int i = 0; i < 3; ++i) {
        if (std::isnan(again[i]) != std::isnan(vector[i])) {
            std::abort();
        }
    }
    return 0;
}
