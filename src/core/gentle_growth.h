// Appending to the engine's long per-object lists (liveness, the scene's component lists, the
// routine records), which grow by a quarter instead of doubling: with tens of thousands of
// objects the spare room of a doubling vector is a good part of their memory, and the extra
// copies are few.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <class T, class Value>
void AppendGrowingGently(std::vector<T>& list, Value&& value) {
    if (list.size() == list.capacity()) {
        constexpr std::size_t kLeastGrowth = 64;  // [Units: entries]
        list.reserve(list.size() + std::max(list.size() / 4, kLeastGrowth));
    }
    list.push_back(std::forward<Value>(value));
}

}  // namespace platform
