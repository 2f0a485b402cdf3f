#include "core/random.h"

namespace platform {

float Random::Unit() {
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    const auto bits = _engine() >> 40;  // top 24 bits
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>(kSteps));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Unit();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t value;
    do {
        value = _engine();
    } while (value >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(value % span));
}

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        // Two statements: the order of the draws must not depend on the compiler.
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const glm::vec2 point(x, y);
        if (point.x * point.x + point.y * point.y <= 1.0f) {
            return point;
        }
    }
}

}  // namespace platform
