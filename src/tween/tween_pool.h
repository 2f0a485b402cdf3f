// The tween manager's records, by slot. Slots are added in blocks that never move, so the pool
// grows by at most one block beyond the most tweens ever running at once (a vector would double)
// and a record stays where it is while callbacks start more tweens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tween/tween.h"

namespace platform {

class TweenPool {
  public:
    std::size_t size() const { return _size; }
    Tween& operator[](std::uint32_t slot) { return (*_blocks[slot / kBlock])[slot % kBlock]; }
    const Tween& operator[](std::uint32_t slot) const {
        return (*_blocks[slot / kBlock])[slot % kBlock];
    }
    // Adds one slot, holding a default record, at index size() - 1.
    void Grow() {
        if (_size % kBlock == 0) {
            _blocks.push_back(std::make_unique<Block>());
        }
        ++_size;
    }

  private:
    static constexpr std::size_t kBlock = 256;  // records per block
    using Block = std::array<Tween, kBlock>;

    std::vector<std::unique_ptr<Block>> _blocks;
    std::size_t _size = 0;
};

}  // namespace platform
