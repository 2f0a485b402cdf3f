/*
 * Each setter copies the current look, changes one field and passes it to SetLook, which replaces
 * the shared copy only when the look differs.
 */
#include "render_model/outline.h"

namespace platform {

void Outline::SetLook(const Look& look) {
    if (look != *_look) {
        _look.Set(look);
    }
}

void Outline::SetHiddenColor(glm::vec4 color) {
    Look look = *_look;
    look.hiddenColor = color;
    SetLook(look);
}

void Outline::SetVisibleColor(glm::vec4 color) {
    Look look = *_look;
    look.visibleColor = color;
    SetLook(look);
}

void Outline::SetWidth(float width) {
    Look look = *_look;
    look.width = width;
    SetLook(look);
}

}  // namespace platform
