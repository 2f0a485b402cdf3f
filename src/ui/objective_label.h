// Where the objective panels write their text: the first text label on the panel's object or
// below it, depth first.
#pragma once

#include "core/game_object.h"
#include "core/object.h"
#include "widgets/text_label.h"

// The first text label on `panel` or its descendants, depth first, skipping descendants that
// are themselves inactive (and all below them). The panel's own activation does not matter, so
// a hidden panel finds its label too. Empty when there is none.
platform::Ref<platform::TextLabel> FindObjectiveLabel(const platform::GameObject& panel);

// The label `label` refers to. Throws EmptyReferenceError naming the panel when it is empty.
platform::TextLabel& RequireObjectiveLabel(const platform::Ref<platform::TextLabel>& label,
                                           const platform::GameObject& panel);
