// Memory for scene objects, components and routines: blocks of one size come from shared slabs, so
// that objects of one class created one after another lie side by side and a frame that visits them
// in creation order reads memory in sequence. Sanitizer builds use the plain heap instead, so
// that every misuse of freed memory is still caught. The engine runs on one thread.
#pragma once

#include <cstddef>

namespace platform::slab {

void* Allocate(std::size_t size);
// `size` is the size given to Allocate.
void Free(void* memory, std::size_t size) noexcept;

// What the slabs hold, for benchmarks that weigh the engine's memory. [Units: bytes]
struct Usage {
    std::size_t inUse = 0;     // blocks given out and not freed, at their block sizes
    std::size_t reserved = 0;  // slabs taken from the system (the plain heap in sanitizer builds)
};
Usage CurrentUsage();

}  // namespace platform::slab
