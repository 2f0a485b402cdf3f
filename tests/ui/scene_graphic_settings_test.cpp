// The scene's look: the seven global shader values published once when the component is
// created, its defaults, and the last created of two components winning.
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "support/engine_fixture.h"
#include "ui/scene_graphic_settings.h"

namespace {

// Checks that the settings component copies its fields into the engine's global shader values in
// its creation step and not afterwards. AddSettings fills the fields before that step, Published
// reads the globals back as a Look, and ExpectPublished compares them one by one. The globals are
// shared by the whole engine, so a component created later overwrites what an earlier one
// published.
struct Look {
    glm::vec4 lightDirection;
    float horizontalCurve, verticalCurve;
    glm::vec4 fogColor;
    float fogStart, fogEnd, fogFade;
};

class SceneGraphicSettingsTest : public EngineTest {
  protected:
    // The fallback 99 is not a value of any look used here, so a global that was never published,
    // or was published under another name, fails the comparison.
    Look Published() {
        const platform::ShaderGlobals& shaders = engine->Shaders();
        return {shaders.GetVector("Light_Direction", glm::vec4(99)),
                shaders.GetFloat("Horizontal_Curve", 99),
                shaders.GetFloat("Vertical_Curve", 99),
                shaders.GetColor("FogColor", glm::vec4(99)),
                shaders.GetFloat("FogStart", 99),
                shaders.GetFloat("FogEnd", 99),
                shaders.GetFloat("FogFade", 99)};
    }
    // Exact comparison is right even for the floats, since the values are passed on and not
    // calculated.
    void ExpectPublished(const Look& expected) {
        const Look look = Published();
        EXPECT_EQ(look.lightDirection, expected.lightDirection);
        EXPECT_EQ(look.horizontalCurve, expected.horizontalCurve);
        EXPECT_EQ(look.verticalCurve, expected.verticalCurve);
        EXPECT_EQ(look.fogColor, expected.fogColor);
        EXPECT_EQ(look.fogStart, expected.fogStart);
        EXPECT_EQ(look.fogEnd, expected.fogEnd);
        EXPECT_EQ(look.fogFade, expected.fogFade);
    }
    // A component with every field set from `look` before it is created.
    SceneGraphicSettings& AddSettings(const char* name, const Look& look) {
        // Without the scope the component would be created, and would publish its defaults, before
        // the setters below had run.
        platform::Scene::BuildScope scope(scene());
        auto& settings = Create(name).AddComponent<SceneGraphicSettings>();
        // The component takes three numbers and publishes four, the last being 0, so the looks
        // must have 0 as the fourth number of their direction.
        settings.SetLightDirection(glm::vec3(look.lightDirection));
        settings.SetHorizontalCurve(look.horizontalCurve);
        settings.SetVerticalCurve(look.verticalCurve);
        settings.SetFogColor(look.fogColor);
        settings.SetFogStart(look.fogStart);
        settings.SetFogEnd(look.fogEnd);
        settings.SetFogFade(look.fogFade);
        return settings;
    }
};

// The two looks differ in every field, so a mixture of both cannot pass for either.
const Look kMisty{{0, -1, 0.5f, 0}, 2, 1, {0.5f, 0.6f, 0.7f, 1}, 10, 80, 0.9f};
const Look kDusk{{-1, 2, 3, 0}, -1, -2, {1, 0.5f, 0, 0.5f}, 5, 50, 0.1f};

TEST_F(SceneGraphicSettingsTest, DefaultsArePublishedWhenCreated) {
    // There is no scope here, so the component is created at once with its fields untouched.
    Create("Look").AddComponent<SceneGraphicSettings>();
    ExpectPublished({{1, 1, -1, 0}, -9, -3.33f, {0, 0, 0, 0}, 0, 300, 0.3f});
}

TEST_F(SceneGraphicSettingsTest, FieldsSetInTheSceneArePublished) {
    AddSettings("Look", kMisty);
    ExpectPublished(kMisty);
}

TEST_F(SceneGraphicSettingsTest, ChangesAfterCreationAreNotPublished) {
    SceneGraphicSettings& settings = AddSettings("Look", kMisty);
    settings.SetFogEnd(1);
    settings.SetLightDirection({5, 5, 5});
    // Gives the component a frame in which a later publication would show up.
    Step();
    ExpectPublished(kMisty);
}

TEST_F(SceneGraphicSettingsTest, LastCreatedOfTwoWins) {
    struct Case {
        const char* name;
        bool firstStartsInactive;  // then it is created when activated, after the second
        Look winner;
    };
    const Case cases[] = {{"in order of adding", false, kDusk},
                          {"first created on activation", true, kMisty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GameObject* first = nullptr;
        {
            platform::Scene::BuildScope scope(scene());
            first = &AddSettings("Misty", kMisty).gameObject();
            // An inactive object does not get its creation step when the scope closes, so in the
            // second case only Dusk has published by then.
            first->SetActive(!c.firstStartsInactive);
            AddSettings("Dusk", kDusk);
        }
        // In the second case this creates Misty, which overwrites Dusk. In the first case Misty is
        // already active and created, so nothing is published again and Dusk stays.
        first->SetActive(true);
        ExpectPublished(c.winner);
        scene().Clear();
    }
}

}  // namespace
