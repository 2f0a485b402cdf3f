// Global shader values: exact, case-sensitive names, defaults for absent names, colours as
// vectors, the change counter and ownership by the engine.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "render_model/shader_globals.h"
#include "support/engine_fixture.h"

namespace {

using platform::ShaderGlobals;

// The stored values are compared exactly with the ones set, so a setter may not round or normalise
// what it is given.
TEST(ShaderGlobalsTest, ValuesAreFoundOnlyByTheirExactName) {
    ShaderGlobals globals;
    globals.SetVector("Light_Direction", {1, 1, -1, 0});
    globals.SetFloat("Horizontal_Curve", -9.0f);
    globals.SetColor("FogColor", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(globals.GetVector("Light_Direction"), glm::vec4(1, 1, -1, 0));
    EXPECT_FLOAT_EQ(globals.GetFloat("Horizontal_Curve"), -9.0f);
    EXPECT_EQ(globals.GetColor("FogColor"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));

    // Each near miss breaks the name in one way: letter case, a trailing space, a missing
    // underscore, and no characters at all.
    const char* nearMisses[] = {"light_direction", "Light_Direction ", "LightDirection", ""};
    for (const char* name : nearMisses) {
        EXPECT_FALSE(globals.HasVector(name)) << '"' << name << '"';
        // The default of four sevens differs from the stored vector, so a loose match would show
        // up here as (1, 1, -1, 0).
        EXPECT_EQ(globals.GetVector(name, {7, 7, 7, 7}), glm::vec4(7, 7, 7, 7));
    }
    EXPECT_FALSE(globals.HasFloat("horizontal_curve"));
    EXPECT_FLOAT_EQ(globals.GetFloat("horizontal_curve", 2.5f), 2.5f);
}

TEST(ShaderGlobalsTest, AbsentNamesGiveTheDefaults) {
    // The object is const, so the getters must work without adding an entry for a name they do not
    // find.
    const ShaderGlobals globals;
    EXPECT_FLOAT_EQ(globals.GetFloat("FogEnd"), 0.0f);
    EXPECT_EQ(globals.GetVector("FogColor"), glm::vec4(0.0f));
    EXPECT_EQ(globals.GetColor("FogColor", {1, 1, 1, 1}), glm::vec4(1, 1, 1, 1));
}

TEST(ShaderGlobalsTest, FloatsAndVectorsAreSeparateAndAColourIsAVector) {
    ShaderGlobals globals;
    globals.SetFloat("Value", 3.0f);
    EXPECT_FALSE(globals.HasVector("Value"));
    // The same name now holds a float and a vector side by side; setting one must leave the other
    // as it was.
    globals.SetVector("Value", {1, 2, 3, 4});
    EXPECT_FLOAT_EQ(globals.GetFloat("Value"), 3.0f);
    EXPECT_EQ(globals.GetColor("Value"), glm::vec4(1, 2, 3, 4));
    // Setting a colour replaces the vector of that name instead of adding an entry, which is why
    // both sizes below stay at 1.
    globals.SetColor("Value", {0, 0, 0, 1});
    EXPECT_EQ(globals.GetVector("Value"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(globals.Floats().size(), 1u);
    EXPECT_EQ(globals.Vectors().size(), 1u);
}

TEST(ShaderGlobalsTest, LastSetWinsAndOnlyChangesMoveTheVersion) {
    ShaderGlobals globals;
    EXPECT_EQ(globals.Version(), 0u);
    globals.SetFloat("FogFade", 0.3f);
    globals.SetFloat("FogFade", 0.5f);
    EXPECT_FLOAT_EQ(globals.GetFloat("FogFade"), 0.5f);
    EXPECT_EQ(globals.Version(), 2u);
    // Repeating 0.5 leaves the version at 2, the new vector moves it to 3, and repeating that
    // vector adds nothing.
    globals.SetFloat("FogFade", 0.5f);
    globals.SetVector("Light_Direction", {1, 0, 0, 0});
    globals.SetVector("Light_Direction", {1, 0, 0, 0});
    EXPECT_EQ(globals.Version(), 3u);
    // NaN compares unequal even to itself, so both sets count as changes and take the version from
    // 3 to 5.
    globals.SetFloat("FogFade", NAN);
    globals.SetFloat("FogFade", NAN);
    EXPECT_EQ(globals.Version(), 5u);
}

using EngineShaderGlobalsTest = EngineTest;

TEST_F(EngineShaderGlobalsTest, TheEngineOwnsOneSetThatOutlivesSceneLoads) {
    engine->RegisterScene(0, [](platform::Scene&) {});
    engine->Shaders().SetFloat("FogStart", 12.0f);
    // The value is set before the load and read back through Engine::Current(), so it must survive
    // the load and belong to the current engine.
    engine->LoadSceneImmediately(0);
    EXPECT_FLOAT_EQ(platform::Engine::Current().Shaders().GetFloat("FogStart"), 12.0f);
}

}  // namespace
