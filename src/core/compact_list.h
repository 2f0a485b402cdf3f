// An ordered list of pointers in one 8-byte word, for the lists every scene object has (its
// components, its transform's children): most are short or empty and there are many of them. An
// empty list holds no memory and a list of one entry holds it in the word itself. Longer lists
// hold one slab block with the count and the room in front of the entries, which grows by a
// quarter (at least one entry) and uses the whole block; the word then holds the block's address
// with its lowest bit set (entries point at objects aligned to 2 or more, so theirs is clear).
#pragma once

#include <algorithm>
#include <cassert>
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

    std::size_t size() const {
        if (Header* block = Block()) {
            return block->size;
        }
        return _word != nullptr ? 1 : 0;
    }
    bool empty() const { return _word == nullptr; }
    // The single entry is the word itself; an empty list's range is empty.
    T* const* begin() const {
        if (Header* block = Block()) {
            return Entries(block);
        }
        return &_word;
    }
    T* const* end() const { return begin() + size(); }
    T* operator[](std::size_t index) const { return begin()[index]; }
    std::span<T* const> span() const { return {begin(), size()}; }

    // `entry` must not be null.
    void push_back(T* entry) {
        static_assert(alignof(T) >= 2, "the lowest bit of an entry tells it from a block");
        assert(entry != nullptr && !IsTagged(entry));
        if (_word == nullptr) {
            _word = entry;
            return;
        }
        Header* block = Block();
        const std::size_t count = block != nullptr ? block->size : 1;
        if (block == nullptr || count == block->capacity) {
            block = Regrow(count + std::max<std::size_t>(1, count / 4));
        }
        std::construct_at(Entries(block) + count, entry);
        ++block->size;
    }

    // Removes the entry at `index`, keeping the order of the others.
    void erase(std::size_t index) {
        Header* block = Block();
        if (block == nullptr) {
            _word = nullptr;
            return;
        }
        T** entries = Entries(block);
        std::copy(entries + index + 1, entries + block->size, entries + index);
        if (--block->size == 1) {
            T* last = entries[0];
            clear();
            _word = last;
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
        if (Header* block = Block()) {
            slab::Free(block, BlockBytes(block->capacity));
        }
        _word = nullptr;
    }

  private:
    struct Header {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static_assert(sizeof(Header) % alignof(T*) == 0);
    // The blocks' size granule: a block has room for every entry that fits in it. [Units: bytes]
    static constexpr std::size_t kGranule = 16;
    static constexpr std::uintptr_t kBlockTag = 1;

    static bool IsTagged(const T* word) {
        return (reinterpret_cast<std::uintptr_t>(word) & kBlockTag) != 0;
    }
    static std::size_t BlockBytes(std::size_t capacity) {
        return sizeof(Header) + capacity * sizeof(T*);
    }
    static T** Entries(Header* block) {
        return reinterpret_cast<T**>(reinterpret_cast<unsigned char*>(block) + sizeof(Header));
    }
    // The block of a list of two or more entries, else nullptr.
    Header* Block() const {
        const auto word = reinterpret_cast<std::uintptr_t>(_word);
        return (word & kBlockTag) != 0 ? reinterpret_cast<Header*>(word & ~kBlockTag) : nullptr;
    }

    // Moves the entries into a new block with room for at least `least` and returns it.
    Header* Regrow(std::size_t least) {
        const std::size_t bytes = (BlockBytes(least) + kGranule - 1) / kGranule * kGranule;
        const auto capacity = static_cast<std::uint32_t>((bytes - sizeof(Header)) / sizeof(T*));
        auto* grown = ::new (slab::Allocate(BlockBytes(capacity))) Header{0, capacity};
        const auto count = static_cast<std::uint32_t>(size());
        std::uninitialized_copy(begin(), end(), Entries(grown));
        grown->size = count;
        clear();
        _word = reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(grown) | kBlockTag);
        return grown;
    }

    // Empty (null), the single entry, or a tagged block address.
    T* _word = nullptr;
};

}  // namespace platform
