// The scene's look for every shader: light direction, world curvature and fog, published once
// as global shader values when the component is created. Later changes have no effect.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/component.h"

class SceneGraphicSettings : public platform::Component {
  public:
    // ---- Editable per scene (before the component is created) ----
    // Published widened to four components, the fourth 0. [Units: direction, world axes]
    glm::vec3 LightDirection() const { return _lightDirection; }
    void SetLightDirection(glm::vec3 direction) { _lightDirection = direction; }
    // Curvature of the world along the view's horizontal and vertical. [Units: shader factor]
    float HorizontalCurve() const { return _horizontalCurve; }
    void SetHorizontalCurve(float curve) { _horizontalCurve = curve; }
    float VerticalCurve() const { return _verticalCurve; }
    void SetVerticalCurve(float curve) { _verticalCurve = curve; }
    // Red, green, blue, alpha. [Limit: 0..1 each]
    glm::vec4 FogColor() const { return _fogColor; }
    void SetFogColor(glm::vec4 color) { _fogColor = color; }
    // Distances where fog begins and is full. [Units: world units]
    float FogStart() const { return _fogStart; }
    void SetFogStart(float distance) { _fogStart = distance; }
    float FogEnd() const { return _fogEnd; }
    void SetFogEnd(float distance) { _fogEnd = distance; }
    // How softly the fog fades in. [Units: shader factor]
    float FogFade() const { return _fogFade; }
    void SetFogFade(float fade) { _fogFade = fade; }

  protected:
    // Publishes the seven values, in the order of the fields above.
    void OnCreate() override;

  private:
    glm::vec3 _lightDirection{1.0f, 1.0f, -1.0f};
    float _horizontalCurve = -9.0f;
    float _verticalCurve = -3.33f;
    glm::vec4 _fogColor{0.0f, 0.0f, 0.0f, 0.0f};
    float _fogStart = 0.0f;
    float _fogEnd = 300.0f;
    float _fogFade = 0.3f;
};
