// Bullet's memory from the engine's slabs (slab_allocator.h), so that the collision objects and
// shapes of thousands of colliders lie together with the rest of the scene's memory. Blocks of
// the slabs' 16-byte alignment come from the slabs (the largest from the plain heap through
// them); blocks that need more alignment come from the heap.
#pragma once

#include <cstddef>

namespace platform {

// Makes every later Bullet allocation of the process go through the functions below. Runs
// before the first Bullet object is made; later calls do nothing, and the route is never taken
// back while Bullet objects live (the slabs outlive them, static destruction included).
void RouteBulletMemoryToSlabs();

// A block of `size` bytes at `alignment` (16 when less or not a power of two) that
// FreeBulletBlock gives back; it keeps its size ahead of it.
void* AllocateBulletBlock(std::size_t size, int alignment);
void FreeBulletBlock(void* block) noexcept;

}  // namespace platform
