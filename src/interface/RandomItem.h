// A uniformly drawn element of a list, with the engine's shared random source.
#pragma once

#include <vector>

#include "platform/core/Random.h"

namespace corvalen::Numbers::Random {

// The element at an index drawn from 0 to count - 1; nullptr for an empty list (nothing to draw).
template <class T>
const T* RandomItem(const std::vector<T>& list, platform::Random& random) {
    if (list.empty()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace corvalen::Numbers::Random
