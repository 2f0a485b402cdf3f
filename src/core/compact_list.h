// An ordered list of pointers in one 8-byte word, for the lists every scene object has (its
// components, its transform's children): most are short or empty and there are many of them. An
// empty list holds no memory; the others hold one slab block with the count and the room in
// front of the entries, which grows by a quarter (at least one entry) and uses the whole block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "core/slab_allocator.h"

namespace platform {

template <class T>
class CompactList {
  public:
    CompactList() = default;
    CompactList(const CompactList&) = delete;
    CompactList& operator=(const CompactList&) = delete;
    ~CompactList() { clear(); }

    std::size_t size() const { return _block != nullptr ? _block->size : 0; }
    bool empty() const { return _block == nullptr; }
    T* const* begin() const { return _block != nullptr ? Entries(_block) : nullptr; }
    T* const* end() const { return begin() + size(); }
    T* operator[](std::size_t index) const { return begin()[index]; }
    std::span<T* const> span() const { return {begin(), size()}; }

    void push_back(T* entry) {
        const std::size_t count = size();
        if (count == Capacity()) {
            Regrow(count + std::max<std::size_t>(1, count / 4));
        }
        std::construct_at(Entries(_block) + count, entry);
        ++_block->size;
    }

    // Removes the entry at `index`, keeping the order of the others.
    void erase(std::size_t index) {
        T** entries = Entries(_block);
        std::copy(entries + index + 1, entries + _block->size, entries + index);
        if (--_block->size == 0) {
            clear();
        }
    }

    // Removes the last occurrence of `entry`, if any: searching from the back keeps emptying a
    // list front to back linear.
    void EraseLast(const T* entry) {
        for (std::size_t index = size(); index-- > 0;) {
            if ((*this)[index] == entry) {
                erase(index);
                return;
            }
        }
    }

    void clear() {
        if (_block != nullptr) {
            slab::Free(_block, BlockBytes(_block->capacity));
            _block = nullptr;
        }
    }

  private:
    struct Header {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static_assert(sizeof(Header) % alignof(T*) == 0);
    // The blocks' size granule: a block has room for every entry that fits in it. [Units: bytes]
    static constexpr std::size_t kGranule = 16;

    static std::size_t BlockBytes(std::size_t capacity) {
        return sizeof(Header) + capacity * sizeof(T*);
    }
    static T** Entries(Header* block) {
        return reinterpret_cast<T**>(reinterpret_cast<unsigned char*>(block) + sizeof(Header));
    }
    std::size_t Capacity() const { return _block != nullptr ? _block->capacity : 0; }

    void Regrow(std::size_t least) {
        const std::size_t bytes = (BlockBytes(least) + kGranule - 1) / kGranule * kGranule;
        const auto capacity = static_cast<std::uint32_t>((bytes - sizeof(Header)) / sizeof(T*));
        auto* grown = ::new (slab::Allocate(BlockBytes(capacity))) Header{0, capacity};
        if (_block != nullptr) {
            std::uninitialized_copy(begin(), end(), Entries(grown));
            grown->size = _block->size;
            clear();
        }
        _block = grown;
    }

    Header* _block = nullptr;
};

}  // namespace platform
