// A list of values kept in blocks of a fixed count: it grows a block at a time (so it holds at
// most one block more than it needs, where a doubling vector may hold twice as much) and an
// element keeps its address until it is removed. Indexing costs a shift and a mask.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class T, std::size_t kBlockCount = 64>
class BlockList {
    static_assert((kBlockCount & (kBlockCount - 1)) == 0, "blocks of a power of two");

  public:
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    T& operator[](std::size_t index) {
        return (*_blocks[index / kBlockCount])[index % kBlockCount];
    }
    const T& operator[](std::size_t index) const {
        return (*_blocks[index / kBlockCount])[index % kBlockCount];
    }
    T& back() { return (*this)[_size - 1]; }

    void push_back(T value) {
        if (_size == _blocks.size() * kBlockCount) {
            _blocks.push_back(std::make_unique<Block>());
        }
        (*this)[_size++] = std::move(value);
    }
    // The last element is reset to a default value (what it held goes now); a block left wholly
    // unused behind a spare one is given back.
    void pop_back() {
        (*this)[--_size] = T{};
        if (_blocks.size() >= 2 && _size + 2 * kBlockCount <= _blocks.size() * kBlockCount) {
            _blocks.pop_back();
        }
    }

  private:
    using Block = std::array<T, kBlockCount>;
    std::vector<std::unique_ptr<Block>> _blocks;
    std::size_t _size = 0;
};

}  // namespace platform
