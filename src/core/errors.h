// Error types of the engine and the game. Operations throw them; the frame loop catches them at
// each callback boundary and records them in the error log, so one failing operation never ends
// the game.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the engine records.
class EngineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A list index outside the list.
class IndexOutOfRangeError : public EngineError {
  public:
    using EngineError::EngineError;
};

// Use of an empty or destroyed reference, or a strict read of a value that is absent.
class EmptyReferenceError : public EngineError {
  public:
    using EngineError::EngineError;
};

// A value read as a kind it is not.
class InvalidConversionError : public EngineError {
  public:
    using EngineError::EngineError;
};

// A text that does not have the form expected of it.
class FormatError : public EngineError {
  public:
    using EngineError::EngineError;
};

// Checked element access: throws IndexOutOfRangeError naming the index and the size.
template <class List>
auto& At(List& list, std::ptrdiff_t index) {
    const auto size = static_cast<std::ptrdiff_t>(list.size());
    if (index < 0 || index >= size) {
        throw IndexOutOfRangeError("index " + std::to_string(index) + " is outside a list of " +
                                   std::to_string(size));
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace platform
