// The catch gauge's feel, on the gauge's object: its fill pops (a short grow and settle) each time
// it rises, which only a tap does, and takes its colour from how full it is: green, then amber,
// then red when it runs low. It touches only the look (the fill image's tint and the gauge's
// size); the gauge's value is the bar's.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/component.h"
#include "core/object.h"
#include "widgets/image.h"
#include "widgets/ui_rect.h"

// The gauge's colour at `fill` (0 to 1): green from half full up, amber down to a quarter, red
// below.
glm::vec4 GaugeColor(float fill);

class GaugeFeel : public platform::Component {
  public:
    static constexpr float kAmberBelow = 0.5f;
    static constexpr float kRedBelow = 0.25f;
    // The pop: how much the gauge grows and how long it takes to settle. [Units: fraction;
    // seconds of game time]
    static constexpr float kPopGrowth = 0.12f;
    static constexpr float kPopSeconds = 0.18f;

    // ---- Set in the scene ----
    platform::Ref<platform::Image> fill;
    platform::Ref<platform::UiRect> rect;

    // The size over the authored one now: 1 at rest. [Units: fraction]
    float PopScale() const;

  protected:
    // Starts at rest: the first look at the fill only notes it.
    void OnEnable() override;
    // After the taps and the drain of the frame: pops on a rise, colours by the fill. The first
    // one keeps the laid-out size.
    void OnLateUpdate() override;
    // Leaves the laid-out size.
    void OnDisable() override;

  private:
    std::optional<glm::vec2> _size;  // laid out
    float _lastFill = -1.0f;         // < 0: not looked at since enabled
    float _popAge = -1.0f;           // < 0: no pop [Units: seconds]
};
