#include "core/slab_allocator.h"

#include <array>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform::slab {

#if defined(__SANITIZE_ADDRESS__)

void* Allocate(std::size_t size) {
    return ::operator new(size);
}

void Free(void* memory, std::size_t) noexcept {
    ::operator delete(memory);
}

Usage CurrentUsage() {
    return {};
}

#else

namespace {

// Block sizes are multiples of this, which is also every block's alignment. [Units: bytes]
constexpr std::size_t kGranule = 16;
// Larger blocks come from the plain heap. [Units: bytes]
constexpr std::size_t kLargestBlock = 4096;
// Size and alignment of each slab taken from the system: one large page, so that a frame that
// visits thousands of objects needs few address-translation entries. [Units: bytes]
// [Limit: >= 32 * kLargestBlock]
constexpr std::size_t kSlabSize = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* freeList = nullptr;
    char* next = nullptr;  // unused part of the newest slab
    char* end = nullptr;
};

struct Slabs {
    std::array<SizeClass, kLargestBlock / kGranule> classes;
    char* spare = nullptr;  // unused part of the newest slab, shared by all sizes
    char* spareEnd = nullptr;
    Usage usage;
};

// Slabs are kept until the process ends: objects may be freed during static destruction.
Slabs& TheSlabs() {
    static Slabs* slabs = new Slabs;
    return *slabs;
}

std::size_t ClassIndex(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

// Takes the next `count` bytes of the shared slab, starting a new slab when it is spent.
char* Carve(Slabs& slabs, std::size_t count) {
    if (static_cast<std::size_t>(slabs.spareEnd - slabs.spare) < count) {
        void* slab = std::aligned_alloc(kSlabSize, kSlabSize);
        if (slab == nullptr) {
            throw std::bad_alloc();
        }
#if defined(__linux__)
        madvise(slab, kSlabSize, MADV_HUGEPAGE);  // a hint: ignored where large pages are off
#endif
        slabs.spare = static_cast<char*>(slab);
        slabs.spareEnd = slabs.spare + kSlabSize;
        slabs.usage.reserved += kSlabSize;
    }
    char* carved = slabs.spare;
    slabs.spare += count;
    return carved;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0 || size > kLargestBlock) {
        return ::operator new(size);
    }
    Slabs& slabs = TheSlabs();
    SizeClass& sizeClass = slabs.classes[ClassIndex(size)];
    const std::size_t blockSize = (ClassIndex(size) + 1) * kGranule;
    slabs.usage.inUse += blockSize;
    if (FreeBlock* block = sizeClass.freeList) {
        sizeClass.freeList = block->next;
        return block;
    }
    if (sizeClass.next == sizeClass.end) {
        // Runs of 32 blocks keep a class's blocks together while sharing slabs among classes.
        constexpr std::size_t kBlocksPerRun = 32;
        sizeClass.next = Carve(slabs, blockSize * kBlocksPerRun);
        sizeClass.end = sizeClass.next + blockSize * kBlocksPerRun;
    }
    void* block = sizeClass.next;
    sizeClass.next += blockSize;
    return block;
}

void Free(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    if (size == 0 || size > kLargestBlock) {
        ::operator delete(memory);
        return;
    }
    Slabs& slabs = TheSlabs();
    SizeClass& sizeClass = slabs.classes[ClassIndex(size)];
    slabs.usage.inUse -= (ClassIndex(size) + 1) * kGranule;
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = sizeClass.freeList;
    sizeClass.freeList = block;
}

Usage CurrentUsage() {
    return TheSlabs().usage;
}

#endif

}  // namespace platform::slab
