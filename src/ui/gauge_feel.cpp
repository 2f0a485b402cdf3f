/*
 * Tints the gauge by its fill and plays a short size pop when the fill rises. Each late update
 * compares the fill with the previous one; a rise restarts the pop, whose age sets the scale
 * applied to the laid-out size.
 */
#include "ui/gauge_feel.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/engine_core.h"

namespace {

constexpr glm::vec4 kGreen{0.35f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kAmber{1.0f, 0.7f, 0.15f, 1.0f};
constexpr glm::vec4 kRed{0.95f, 0.25f, 0.2f, 1.0f};

}  // namespace

glm::vec4 GaugeColor(float fill) {
    if (fill < GaugeFeel::kRedBelow) {
        return kRed;
    }
    return fill < GaugeFeel::kAmberBelow ? kAmber : kGreen;
}

float GaugeFeel::PopScale() const {
    if (_popAge < 0.0f) {
        return 1.0f;
    }
    // Grows at once, then settles back along a quarter of a cosine.
    const float t = _popAge / kPopSeconds;
    // The scale is 1.12 at age 0, about 1.085 halfway and 1 at the end.
    return 1.0f + kPopGrowth * std::cos(t * glm::half_pi<float>());
}

void GaugeFeel::OnEnable() {
    _lastFill = -1.0f;
    _popAge = -1.0f;
    if (rect && _size) {
        rect->SetSizeDelta(*_size);
    }
}

void GaugeFeel::OnLateUpdate() {
    if (!fill) {
        return;
    }
    // Taken once, before a pop has changed the size, so that repeated pops do not add up.
    if (rect && !_size) {
        _size = rect->SizeDelta();
    }
    const float amount = fill->FillAmount();
    if (_popAge >= 0.0f) {
        _popAge += engineCore().Clock().DeltaTime();
        if (_popAge >= kPopSeconds) {
            _popAge = -1.0f;
        }
    }
    // Checked after the ageing above, so a new pop shows its full growth in this frame.
    if (_lastFill >= 0.0f && amount > _lastFill) {
        _popAge = 0.0f;
    }
    _lastFill = amount;
    fill->SetColor(GaugeColor(amount));
    if (rect && _size) {
        rect->SetSizeDelta(*_size * PopScale());
    }
}

void GaugeFeel::OnDisable() {
    if (rect && _size) {
        rect->SetSizeDelta(*_size);
    }
}
