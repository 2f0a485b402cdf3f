// The parameter editor's five widget templates, laid out as rows of a list: the title across the
// row's upper part (wrapping onto a second line when long) and the controls below it, so that no
// title runs into its controls. Each row's rectangle fills its parent (or its grid cell).
#pragma once

#include "core/game_object.h"
#include "core/prefab.h"

namespace editor_rows {

// The row height the templates are laid out for: two lines of title over controls a finger can
// use. [Units: display units]
inline constexpr float kRowHeight = 230.0f;
// The share of the row's height under its title, where the controls are. [Units: fraction]
inline constexpr float kControlsTop = 0.48f;
// Size of the titles' and the slider's value text. [Units: display units]
inline constexpr float kRowTextSize = 44.0f;

// ---- Row parts ----
// A control of `parent` spanning the fractions [from, to] of its width under the title.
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
// The slider over 0 % to 80 % of the row, its value label after it.
platform::Prefab SliderRow();
platform::Prefab Vector3Row();

}  // namespace editor_rows
