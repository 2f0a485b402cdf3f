/*
 * Keeps one list of the tinted copies handed out, each with its source. Tinted searches it to
 * reuse a copy, and SourceOf searches it backwards from copy to source.
 */
#include "render_model/tinted_materials.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform::tinted_materials {
namespace {

struct Copy {
    Asset<Material> source;
    // Weak, so the list does not itself keep a copy alive.
    std::weak_ptr<Material> tinted;
};

// The live copies; a handful per species and colour, so a linear search is the fastest.
std::vector<Copy>& Copies() {
    static std::vector<Copy> copies;
    return copies;
}

}  // namespace

Asset<Material> Tinted(const Asset<Material>& source, glm::vec4 color) {
    Material wanted = *source;
    wanted.color = color;
    std::vector<Copy>& copies = Copies();
    // Dead entries go first, because the loop below dereferences the result of lock() without a
    // null check.
    std::erase_if(copies, [](const Copy& copy) { return copy.tinted.expired(); });
    for (const Copy& copy : copies) {
        if (copy.source == source) {
            if (auto tinted = copy.tinted.lock(); *tinted == wanted) {
                return Asset<Material>(std::move(tinted));
            }
        }
    }
    auto tinted = Asset<Material>::Make(std::move(wanted));
    copies.push_back({source, tinted.Shared()});
    return tinted;
}

Asset<Material> SourceOf(const Asset<Material>& tinted) {
    // Without this, an empty asset could match an entry whose copy has died, since both compare as
    // null.
    if (!tinted) {
        return {};
    }
    const std::vector<Copy>& copies = Copies();
    const auto found = std::find_if(copies.begin(), copies.end(), [&](const Copy& copy) {
        return copy.tinted.lock() == tinted.Shared();
    });
    return found != copies.end() ? found->source : Asset<Material>();
}

}  // namespace platform::tinted_materials
