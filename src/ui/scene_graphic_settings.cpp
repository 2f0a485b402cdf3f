#include "ui/scene_graphic_settings.h"

#include "engine/engine.h"

void SceneGraphicSettings::OnCreate() {
    platform::ShaderGlobals& shaders = platform::Engine::Current().Shaders();
    shaders.SetVector(kLightDirectionName, glm::vec4(_lightDirection, 0.0f));
    shaders.SetFloat(kHorizontalCurveName, _horizontalCurve);
    shaders.SetFloat(kVerticalCurveName, _verticalCurve);
    shaders.SetColor(kFogColorName, _fogColor);
    shaders.SetFloat(kFogStartName, _fogStart);
    shaders.SetFloat(kFogEndName, _fogEnd);
    shaders.SetFloat(kFogFadeName, _fogFade);
}
