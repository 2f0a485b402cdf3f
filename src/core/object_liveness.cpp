/*
 * Hands out slot numbers, reusing the last one released before it appends a new slot at generation
 * 0.
 */
#include "core/object_liveness.h"

#include "core/gentle_growth.h"

namespace platform::liveness {

std::uint32_t Acquire() {
    if (gTable == nullptr) {
        gTable = new Table;  // kept until the process ends
    }
    if (gTable->freeSlots.empty()) {
        const auto slot = static_cast<std::uint32_t>(gTable->generations.size());
        AppendGrowingGently(gTable->generations, 0u);
        return slot;
    }
    const std::uint32_t slot = gTable->freeSlots.back();
    gTable->freeSlots.pop_back();
    return slot;
}

void Release(std::uint32_t slot) {
    // The generation is left as it is, so Expire must run before the slot is reused.
    gTable->freeSlots.push_back(slot);
}

}  // namespace platform::liveness
