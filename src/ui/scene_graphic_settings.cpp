/*
 * Copies the scene's light, curvature and fog settings into the engine's global shader values when
 * the component is created.
 */
#include "ui/scene_graphic_settings.h"

#include "engine/engine.h"
#include "render_model/shader_globals.h"

void SceneGraphicSettings::OnCreate() {
    platform::ShaderGlobals& shaders = platform::Engine::Current().Shaders();
    // A fourth component of 0 marks a direction in homogeneous coordinates, which a matrix's
    // translation does not move.
    shaders.SetVector(platform::kLightDirectionGlobal, glm::vec4(_lightDirection, 0.0f));
    shaders.SetFloat(platform::kHorizontalCurveGlobal, _horizontalCurve);
    shaders.SetFloat(platform::kVerticalCurveGlobal, _verticalCurve);
    shaders.SetColor(platform::kFogColorGlobal, _fogColor);
    shaders.SetFloat(platform::kFogStartGlobal, _fogStart);
    shaders.SetFloat(platform::kFogEndGlobal, _fogEnd);
    shaders.SetFloat(platform::kFogFadeGlobal, _fogFade);
}
