#include "render_model/outline.h"

#include <vector>

namespace platform {
namespace {

// The copy of `look` that outlines looking alike share, made while none holds one. The looks in
// use are few (one per tint), so a list serves; expired entries go as they are met. Outlines are
// made and changed on one thread.
std::shared_ptr<const Outline::Look> SharedLook(const Outline::Look& look) {
    static std::vector<std::weak_ptr<const Outline::Look>> inUse;
    std::erase_if(inUse, [](const auto& entry) { return entry.expired(); });
    for (const auto& entry : inUse) {
        if (auto shared = entry.lock(); *shared == look) {
            return shared;
        }
    }
    auto shared = std::make_shared<const Outline::Look>(look);
    inUse.push_back(shared);
    return shared;
}

}  // namespace

Outline::Outline() : _look(SharedLook(Look{})) {}

void Outline::SetLook(const Look& look) {
    if (look != *_look) {
        _look = SharedLook(look);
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
