// A horizontal slider: a value held between a minimum and a maximum, raising OnValueChanged
// whenever the value changes, from code or from a pointer pressing and dragging along it (the
// left edge is the minimum, the right edge the maximum). Optional fill and handle rectangles are
// kept in step with the value for drawing.
#pragma once

#include "core/event.h"
#include "core/object.h"
#include "widgets/ui_selectable.h"

namespace platform {

class Slider : public UiSelectable {
  public:
    // ---- Range (setting either bound brings the value back into range, with notice) ----
    // While the minimum exceeds the maximum, the value sits at the minimum.
    float MinValue() const { return _minValue; }
    void SetMinValue(float minimum);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float maximum);

    // ---- Value (values that are not finite numbers are ignored and logged) ----
    float Value() const { return _value; }
    // Sets the value held within the range; raises OnValueChanged when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range, 0 at the minimum. [Limit: 0..1; 0 for an empty range]
    float NormalizedValue() const;
    // Raised with the new value after it changed.
    Event<float> OnValueChanged;

    // ---- Drawing ----
    // The fill grows from the left to the value; the handle sits at the value (nullptr: none).
    void SetFillRect(UiRect* fill);
    void SetHandleRect(UiRect* handle);

  protected:
    void OnPointerDown(const UiPointer& pointer) override;
    void OnPointerDrag(const UiPointer& pointer) override;

  private:
    // Stores `value` held within the range; raises OnValueChanged if it changed and `notify`.
    void ChangeTo(float value, bool notify);
    void SetFromPointer(glm::vec2 position);
    bool AcceptFinite(float value, const char* what) const;
    void UpdateVisuals();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    Ref<UiRect> _fillRect;
    Ref<UiRect> _handleRect;
};

}  // namespace platform
