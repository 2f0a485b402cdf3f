// Liveness of scene objects as slots and generations in one process-wide table, so that a weak
// handle checks its target with one load from a compact array (no shared control block per
// object, no atomic counts when handles are copied). The engine runs on one thread.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::liveness {

struct Table {
    // Current generation of each slot; a handle whose generation differs is empty.
    std::vector<std::uint32_t> generations;
    // Slots whose objects are gone, ready for reuse.
    std::vector<std::uint32_t> freeSlots;
};

// Never destroyed: objects may outlive static destruction. Set by the first Acquire.
inline Table* gTable = nullptr;

struct Key {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

// A slot for a new object.
std::uint32_t Acquire();
inline std::uint32_t Generation(std::uint32_t slot) {
    return gTable->generations[slot];
}
// Ends the current generation of `slot`: every handle made so far is empty from now on.
inline void Expire(std::uint32_t slot) {
    ++gTable->generations[slot];
}
// Gives the slot back once its object is gone.
void Release(std::uint32_t slot);

inline bool IsCurrent(Key key) {
    return gTable->generations[key.slot] == key.generation;
}

}  // namespace platform::liveness
