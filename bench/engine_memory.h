// The bytes the process holds for live engine data: the plain heap's blocks in use (Bullet's,
// Detour's and the standard containers' allocations among them) with the slabs counted at the
// blocks they have given out rather than at the slabs they took from the heap.
#pragma once

#include <malloc.h>

#include <cstddef>

#include "core/slab_allocator.h"

namespace bench {

inline std::size_t LiveEngineBytes() {
    const struct mallinfo2 heap = mallinfo2();
    const platform::slab::Usage slabs = platform::slab::CurrentUsage();
    return heap.uordblks + heap.hblkhd - slabs.reserved + slabs.inUse;
}

}  // namespace bench
