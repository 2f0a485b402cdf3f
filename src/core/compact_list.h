// An ordered list of pointers in one 8-byte word, for the lists every scene object has (its
// components, its transform's children): most are short or empty and there are many of them. An
// empty list holds no memory and a list of one entry holds it in the word itself. A short list (2
// to 8 entries) holds them in a slab block of just their room (rounded up to an even count, as
// blocks come in 16-byte steps) and keeps its count in the word beside the block's address. A
// longer list holds one block with the count and the room in front of the entries, which grows by
// a quarter and uses the whole block.
//
// The word's lowest bit tells an entry (clear: entries point at objects aligned to 2 or more)
// from a block (set). Blocks are aligned to 16, so the next three bits are free: the count of a
// short list less 2, or 7 for a long list.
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
        const std::uintptr_t word = Word();
        if ((word & kBlockTag) == 0) {
            return word != 0 ? 1 : 0;
        }
        const std::uintptr_t code = Code(word);
        return code != kLongCode ? code + kLeastShort : LongBlock(word)->size;
    }
    bool empty() const { return _word == nullptr; }
    // The single entry is the word itself; an empty list's range is empty.
    T* const* begin() const {
        const std::uintptr_t word = Word();
        return (word & kBlockTag) != 0 ? BlockEntries(word) : &_word;
    }
    T* const* end() const { return begin() + size(); }
    T* operator[](std::size_t index) const { return begin()[index]; }
    std::span<T* const> span() const { return {begin(), size()}; }

    // `entry` must not be null.
    void push_back(T* entry) {
        static_assert(alignof(T) >= 2, "the lowest bit of an entry tells it from a block");
        assert(entry != nullptr && (reinterpret_cast<std::uintptr_t>(entry) & kBlockTag) == 0);
        const std::size_t count = size();
        if (count == 0) {
            _word = entry;
            return;
        }
        if (count >= kMostShort) {
            Header* block = LongBlock(Word());  // null while the list is still short
            if (block == nullptr || count == block->capacity) {
                block = MoveToLongBlock(count + count / 4);
            }
            std::construct_at(LongEntries(block) + count, entry);
            ++block->size;
            return;
        }
        T** entries = count >= kLeastShort && count < ShortRoom(count)
                          ? BlockEntries(Word())
                          : MoveToShortBlock(count, count + 1);
        std::construct_at(entries + count, entry);
        HoldShort(entries, count + 1);
    }

    // Removes the entry at `index`, keeping the order of the others.
    void erase(std::size_t index) {
        const std::size_t count = size();
        if (count == 1) {
            _word = nullptr;
            return;
        }
        T** entries = BlockEntries(Word());
        std::copy(entries + index + 1, entries + count, entries + index);
        const std::size_t left = count - 1;
        if (left == 1) {
            T* last = entries[0];
            clear();
            _word = last;
            return;
        }
        if (Header* block = LongBlock(Word())) {
            if (left > kMostShort) {
                block->size = static_cast<std::uint32_t>(left);
                return;
            }
        } else if (ShortRoom(left) == ShortRoom(count)) {
            HoldShort(entries, left);
            return;
        }
        HoldShort(MoveToShortBlock(left, left), left);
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
        FreeBlock();
        _word = nullptr;
    }

  private:
    struct Header {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static_assert(sizeof(Header) % alignof(T*) == 0);
    // The blocks' size granule and least alignment: a block has room for every entry that fits
    // in it. [Units: bytes]
    static constexpr std::size_t kGranule = 16;
    static constexpr std::uintptr_t kBlockTag = 1;
    static constexpr std::uintptr_t kCodeBits = 0b1110;
    static constexpr std::uintptr_t kLongCode = 7;
    static constexpr std::size_t kLeastShort = 2;  // [Units: entries]
    static constexpr std::size_t kMostShort = 8;   // [Units: entries]
    static_assert(kMostShort - kLeastShort < kLongCode && (kCodeBits | kBlockTag) < kGranule);

    std::uintptr_t Word() const { return reinterpret_cast<std::uintptr_t>(_word); }
    static std::uintptr_t Code(std::uintptr_t word) { return (word & kCodeBits) >> 1; }
    static unsigned char* BlockAddress(std::uintptr_t word) {
        return reinterpret_cast<unsigned char*>(word & ~(kCodeBits | kBlockTag));
    }
    // The long block of the word, or nullptr when the list is not long.
    static Header* LongBlock(std::uintptr_t word) {
        const bool isLong = (word & kBlockTag) != 0 && Code(word) == kLongCode;
        return isLong ? reinterpret_cast<Header*>(BlockAddress(word)) : nullptr;
    }
    static T** LongEntries(Header* block) {
        return reinterpret_cast<T**>(reinterpret_cast<unsigned char*>(block) + sizeof(Header));
    }
    // The entries of a short or long list's block.
    static T** BlockEntries(std::uintptr_t word) {
        if (Header* block = LongBlock(word)) {
            return LongEntries(block);
        }
        return reinterpret_cast<T**>(BlockAddress(word));
    }
    // The entries a short block for `count` entries has room for.
    static std::size_t ShortRoom(std::size_t count) { return (count + 1) / 2 * 2; }
    static std::size_t LongBytes(std::size_t capacity) {
        return sizeof(Header) + capacity * sizeof(T*);
    }
    static void AssertAligned([[maybe_unused]] const void* block) {
        assert((reinterpret_cast<std::uintptr_t>(block) & (kGranule - 1)) == 0);
    }

    // Points the word at the short block `entries`, whose first `count` entries are the list.
    void HoldShort(T** entries, std::size_t count) {
        AssertAligned(entries);
        _word = reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(entries) |
                                     ((count - kLeastShort) << 1) | kBlockTag);
    }

    // Copies the first `kept` entries into a new short block with room for `count` and frees the
    // old block; the caller then holds the new one.
    T** MoveToShortBlock(std::size_t kept, std::size_t count) {
        auto* entries = static_cast<T**>(slab::Allocate(ShortRoom(count) * sizeof(T*)));
        std::uninitialized_copy(begin(), begin() + kept, entries);
        FreeBlock();
        return entries;
    }

    // Moves the entries into a new long block with room for at least `least` and returns it.
    Header* MoveToLongBlock(std::size_t least) {
        const std::size_t bytes = (LongBytes(least) + kGranule - 1) / kGranule * kGranule;
        const auto capacity = static_cast<std::uint32_t>((bytes - sizeof(Header)) / sizeof(T*));
        auto* grown = ::new (slab::Allocate(LongBytes(capacity))) Header{0, capacity};
        AssertAligned(grown);
        const auto count = static_cast<std::uint32_t>(size());
        std::uninitialized_copy(begin(), end(), LongEntries(grown));
        grown->size = count;
        FreeBlock();
        _word = reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(grown) | (kLongCode << 1) |
                                     kBlockTag);
        return grown;
    }

    // Frees the block, if any, leaving the word as it is.
    void FreeBlock() {
        const std::uintptr_t word = Word();
        if ((word & kBlockTag) == 0) {
            return;
        }
        if (Header* block = LongBlock(word)) {
            slab::Free(block, LongBytes(block->capacity));
        } else {
            slab::Free(BlockAddress(word), ShortRoom(Code(word) + kLeastShort) * sizeof(T*));
        }
    }

    // Empty (null), the single entry, or a tagged block address.
    T* _word = nullptr;
};

}  // namespace platform
