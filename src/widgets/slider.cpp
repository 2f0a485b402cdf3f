/*
 * Holds a value between two bounds and mirrors it in the fill and handle rectangles. The value and
 * bound setters refuse infinities and NaN, then, like the pointer handlers, go through ChangeTo,
 * which clamps, stores, redraws and lastly notifies. Moving a bound clamps the current value
 * again, so it can raise OnValueChanged too.
 */
#include "widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "core/engine_core.h"

namespace platform {

void Slider::SetMinValue(float minimum) {
    if (AcceptFinite(minimum, "minimum")) {
        _minValue = minimum;
        ChangeTo(_value, true);
    }
}

void Slider::SetMaxValue(float maximum) {
    if (AcceptFinite(maximum, "maximum")) {
        _maxValue = maximum;
        ChangeTo(_value, true);
    }
}

void Slider::SetValue(float value) {
    if (AcceptFinite(value, "value")) {
        ChangeTo(value, true);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    if (AcceptFinite(value, "value")) {
        ChangeTo(value, false);
    }
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero below.
    if (_maxValue == _minValue) {
        return 0.0f;
    }
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetFillRect(UiRect* fill) {
    _fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(UiRect* handle) {
    _handleRect = handle;
    UpdateVisuals();
}

void Slider::OnPointerDown(const UiPointer& pointer) {
    SetFromPointer(pointer.position);
}

void Slider::OnPointerDrag(const UiPointer& pointer) {
    SetFromPointer(pointer.position);
}

void Slider::ChangeTo(float value, bool notify) {
    // Minimum last: with the bounds crossed the value sits at the minimum.
    const float held = std::max(_minValue, std::min(value, _maxValue));
    const bool changed = held != _value;
    _value = held;
    // Runs even when the value stays the same, since a new bound moves its fraction: 5 of 0..10 is
    // half, 5 of 0..20 a quarter.
    UpdateVisuals();
    // Listeners run last, when value and visuals already agree. Setting 3 on a 0..1 slider that
    // rests at 1 raises nothing.
    if (changed && notify) {
        OnValueChanged.Raise(_value);
    }
}

void Slider::SetFromPointer(glm::vec2 position) {
    const UiRect* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const PixelRect area = rect->ScreenRect();
    const float fraction = area.Width() > 0.0f
                               ? std::clamp((position.x - area.min.x) / area.Width(), 0.0f, 1.0f)
                               : 0.0f;
    // With bounds 0 and 10, a pointer 50 into an area 200 wide gives 0.25, so 2.5.
    ChangeTo(_minValue + fraction * (_maxValue - _minValue), true);
}

bool Slider::AcceptFinite(float value, const char* what) const {
    if (std::isfinite(value)) {
        return true;
    }
    engineCore().Errors().Log("slider '" + gameObject().Name() + "': ignored a " + what +
                              " that is not a finite number");
    return false;
}

void Slider::UpdateVisuals() {
    const float fraction = NormalizedValue();
    // Only the horizontal anchors move: the fill spans from the left edge to the fraction, while
    // both of the handle's sit on it.
    if (UiRect* fill = _fillRect.Get()) {
        fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
        fill->SetAnchorMax({fraction, fill->AnchorMax().y});
    }
    if (UiRect* handle = _handleRect.Get()) {
        handle->SetAnchorMin({fraction, handle->AnchorMin().y});
        handle->SetAnchorMax({fraction, handle->AnchorMax().y});
    }
}

}  // namespace platform
