// The parameter editor's five widget templates, laid out as rows: the title on the left and the
// controls on the right of a row rectangle that fills its parent (or its grid cell).
#pragma once

#include "core/game_object.h"
#include "core/prefab.h"

namespace editor_rows {

// ---- Row parts ----
// A child of `parent` spanning the fractions [from, to] of its width and its whole height.
platform::GameObject& Part(platform::GameObject& parent, const char* name, float from, float to);
// Such a child carrying a new `Control`.
template <class Control>
Control& AddPart(platform::GameObject& parent, const char* name, float from, float to) {
    return Part(parent, name, from, to).AddComponent<Control>();
}

// ---- Templates ----
platform::Prefab BoolRow();
platform::Prefab IntRow();
platform::Prefab FloatRow();
// The slider over 50 % to 90 % of the row, its value label after it.
platform::Prefab SliderRow();
platform::Prefab Vector3Row();

}  // namespace editor_rows
