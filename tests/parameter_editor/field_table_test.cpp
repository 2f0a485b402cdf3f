// Field tables: which markers fit which fields (checked when the table is compiled), typed
// access through a descriptor, and the tuning record's published fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/errors.h"
#include "game_manager/game_config.h"
#include "parameter_editor/field_descriptor.h"
#include "parameter_editor/game_config_fields.h"
#include "widget_templates.h"

namespace editor_test {
namespace {

// ---- Markers and field types (compile time) ----

enum class Narrow : std::int8_t { A };
// Stands for enums whose underlying type is not 32 bits wide. The integer marker must refuse this
// one and the 8-bit enum above, although it accepts the enum CameraAngle.
enum class Wide : std::int64_t { A };

// A small record with a member of each type the tests pair with a marker. The compile-time checks
// use only the types of pointers to its members; the run-time tests read and write e, v, b and f.
struct Probe {
    float f = 0.0f;
    double d = 0.0;
    std::int32_t i = 0;
    std::int64_t l = 0;
    bool b = false;
    glm::vec3 v{0.0f};
    CameraAngle e = CameraAngle::Follow;
    Narrow n = Narrow::A;
    Wide w = Wide::A;
};

// Whether Field(name, member, Marker{}) compiles.
template <class Marker, class Member>
constexpr bool kPublishes = requires(Member Probe::*member) {
    // The requires expression asks if this call is well formed and never runs it. A refused pair
    // therefore gives false instead of stopping the build, which works only as long as Field
    // refuses through its constraints and not through a static_assert in its body.
    Field("x", member, Marker{});
};

using Base = ConfiguratorAttribute;
using Float = FloatFromConfiguratorAttribute;
using Int = IntFromConfiguratorAttribute;
using Slider = SliderFloatFromConfiguratorAttribute;
using Bool = BoolFromConfiguratorAttribute;
using Vector = Vector3FromConfiguratorAttribute;

static_assert(kPublishes<Float, float> && kPublishes<Slider, float>);
// The integer marker takes an enum as well as a 32-bit integer; such an enum is then edited as its
// number.
static_assert(kPublishes<Int, std::int32_t> && kPublishes<Int, CameraAngle>);
static_assert(kPublishes<Bool, bool> && kPublishes<Vector, glm::vec3>);
// The bare marker asks for no particular type, so it fits any field type that can be published.
static_assert(kPublishes<Base, float> && kPublishes<Base, glm::vec3>);
// C++ would convert bool and std::int32_t to float without complaint, so these lines prove that
// the match is by exact type and not by convertibility.
static_assert(!kPublishes<Float, bool> && !kPublishes<Float, std::int32_t>);
static_assert(!kPublishes<Float, double> && !kPublishes<Slider, glm::vec3>);
// A 64-bit field is refused because the edited integer value is a std::int32_t and could not hold
// its whole range.
static_assert(!kPublishes<Int, float> && !kPublishes<Int, bool> && !kPublishes<Int, std::int64_t>);
static_assert(!kPublishes<Int, Narrow> && !kPublishes<Int, Wide>);
static_assert(!kPublishes<Bool, std::int32_t> && !kPublishes<Vector, float>);
// Fields of other types cannot be published at all, not even with the bare marker.
static_assert(!kPublishes<Base, double> && !kPublishes<Base, std::int64_t>);

// ---- Typed access ----

TEST(FieldDescriptorTest, ReadsAndWritesTheMemberAsItsEditedType) {
    // With the integer marker on an enum, the descriptor converts in both directions: Get turns
    // ThirdPerson into 1, and Set turns 0 back into Follow.
    const auto angle = Field("e", &Probe::e, Int{});
    Probe probe;
    probe.e = CameraAngle::ThirdPerson;
    // Both sides are FieldValue, so the kind must match as well as the number; a float 1 would not
    // compare equal.
    EXPECT_EQ(angle.Get(probe), FieldValue(std::int32_t{1}));
    angle.Set(probe, std::int32_t{0});
    EXPECT_EQ(probe.e, CameraAngle::Follow);

    const auto vector = Field("v", &Probe::v, Vector{});
    vector.Set(probe, glm::vec3(1, 2, 3));
    EXPECT_EQ(probe.v, glm::vec3(1, 2, 3));
    EXPECT_EQ(vector.Get(probe), FieldValue(glm::vec3(1, 2, 3)));
}

TEST(FieldDescriptorTest, AValueOfAnotherKindIsRefusedWithTheFieldNamed) {
    const auto flag = Field("b", &Probe::b, Bool{});
    Probe probe;
    try {
        // The float goes into a FieldValue first, so the mismatch can only be found at run time,
        // when Set compares the kind it was given with the kind of the field.
        flag.Set(probe, 1.0f);
        FAIL() << "no error";
    } catch (const platform::InvalidConversionError& error) {
        EXPECT_STREQ(error.what(), "field 'b' takes boolean values, not float");
    }
    // Set must check before it writes. Converted to bool, 1.0f would be true, so a stray write
    // would show here.
    EXPECT_FALSE(probe.b);
}

TEST(FieldDescriptorTest, MarkersKeepTheirDeclaredOrderAndData) {
    // One field may carry several markers, passed as trailing arguments of Field. Each keeps its
    // own name, and the slider also its range of -1 to 4.
    const auto twice =
        Field("f", &Probe::f, Base{{"plain"}}, Slider{{"range"}, -1.0f, 4.0f}, Float{});
    // An assertion that ends the test, because the lines below index all three markers.
    ASSERT_EQ(twice.Markers().size(), 3u);
    EXPECT_EQ(BaseOf(twice.Markers()[0]).Name, "plain");
    // std::get throws when the marker is of another kind, so this line also checks that the slider
    // is still the second marker.
    const auto& slider = std::get<Slider>(twice.Markers()[1]);
    EXPECT_EQ(slider.Name, "range");
    EXPECT_EQ(slider.Min, -1.0f);
    EXPECT_EQ(slider.Max, 4.0f);
    EXPECT_TRUE(std::holds_alternative<Float>(twice.Markers()[2]));
}

// ---- The tuning record ----

// "float", "integer", "slider", "boolean", "vector" or "base".
std::string KindOf(const ConfiguratorMarker& marker) {
    // The position in this list is the index of the alternative in ConfiguratorMarker, so the two
    // orders must stay the same. Index 2, for example, must be the integer marker.
    constexpr const char* kKinds[] = {"base", "float", "integer", "slider", "boolean", "vector"};
    return kKinds[marker.index()];
}

// What one row of the table should be. The member function reads the record directly and not
// through a descriptor, so a descriptor bound to the wrong member cannot confirm itself.
struct PublishedField {
    const char* name;
    const char* kind;
    const char* title;  // the marker's Name
    std::function<FieldValue(const GameConfig&)> member;
};

// The record's fields in declaration order, each with its marker and a direct read.
std::vector<PublishedField> ExpectedGameConfigFields() {
    // The tests pair these entries with the table by index, so a new published field must be
    // inserted at its place in the declaration order. An empty title means that the marker carries
    // no name. The camera angle is cast because its descriptor gives an integer, not the enum.
    return {
        {"cameraAngle", "integer", "Main camera angle (0 - follow, 1 - third person)",
         [](const GameConfig& c) { return FieldValue(static_cast<std::int32_t>(c.cameraAngle)); }},
        {"showJoystick", "boolean", "Show joystick",
         [](const GameConfig& c) { return FieldValue(c.showJoystick); }},
        {"fishCountInDivision", "vector", "",
         [](const GameConfig& c) { return FieldValue(c.fishCountInDivision); }},
        {"levelSize", "float", "", [](const GameConfig& c) { return FieldValue(c.levelSize); }},
        {"subDivisions", "integer", "",
         [](const GameConfig& c) { return FieldValue(c.subDivisions); }},
        {"drawingMinimalWorldDistance", "float", "",
         [](const GameConfig& c) { return FieldValue(c.drawingMinimalWorldDistance); }},
        {"fishSpeed", "float", "", [](const GameConfig& c) { return FieldValue(c.fishSpeed); }},
        {"fishWanderDistance", "float", "",
         [](const GameConfig& c) { return FieldValue(c.fishWanderDistance); }},
        {"fishIdleTime", "float", "",
         [](const GameConfig& c) { return FieldValue(c.fishIdleTime); }},
        {"fishFleeDistance", "float", "",
         [](const GameConfig& c) { return FieldValue(c.fishFleeDistance); }},
        {"fishFleeSpeedMultiplier", "float", "",
         [](const GameConfig& c) { return FieldValue(c.fishFleeSpeedMultiplier); }},
        {"fishEatHookTimeRange", "vector", "",
         [](const GameConfig& c) { return FieldValue(c.fishEatHookTimeRange); }},
        {"catchDefaultDepletionSpeed", "float", "",
         [](const GameConfig& c) { return FieldValue(c.catchDefaultDepletionSpeed); }},
        {"catchDepletionSpeedReferenceFishScale", "float", "",
         [](const GameConfig& c) { return FieldValue(c.catchDepletionSpeedReferenceFishScale); }},
        {"fillAmountOnTap", "float", "",
         [](const GameConfig& c) { return FieldValue(c.fillAmountOnTap); }},
    };
}

TEST(GameConfigFieldsTest, EveryMarkedFieldInDeclarationOrderWithItsMarkerAndTitle) {
    const FieldTable<GameConfig>& table = FieldsOf<GameConfig>();
    const std::vector<PublishedField> expected = ExpectedGameConfigFields();
    // Stops the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(table.size(), expected.size());  // currentPlayMode is not published
    const GameConfig defaults;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(table[i].Name(), expected[i].name);
        ASSERT_EQ(table[i].Markers().size(), 1u);
        EXPECT_EQ(KindOf(table[i].Markers()[0]), expected[i].kind);
        EXPECT_EQ(BaseOf(table[i].Markers()[0]).Name, expected[i].title);
        // Two swapped fields with equal defaults would pass this comparison; the write test below
        // tells them apart.
        EXPECT_EQ(table[i].Get(defaults), expected[i].member(defaults));
    }
}

// A value of the field's kind that no field of a fresh record holds.
FieldValue Distinct(const FieldValue& current, float seed) {
    // Visiting keeps the kind of the current value, so the result is one that Set accepts for the
    // same field.
    return std::visit(
        [&](auto value) -> FieldValue {
            using V = decltype(value);
            // A boolean has just one other value, so the seed is ignored and the current value is
            // flipped.
            if constexpr (std::is_same_v<V, bool>) {
                return !value;
            } else if constexpr (std::is_same_v<V, glm::vec3>) {
                // Three different components, so that a mix-up between them shows: seed 102 gives
                // (102, 102.5, 102.25).
                return glm::vec3(seed, seed + 0.5f, seed + 0.25f);
            } else {
                return static_cast<V>(seed);
            }
        },
        current);
}

TEST(GameConfigFieldsTest, EachDescriptorWritesItsOwnMemberOnly) {
    const FieldTable<GameConfig>& table = FieldsOf<GameConfig>();
    const std::vector<PublishedField> expected = ExpectedGameConfigFields();
    const GameConfig defaults;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].Name());
        // A fresh record for each descriptor, so that an earlier write cannot hide or cause a
        // later difference.
        GameConfig config;
        // The seed grows with the index, so numeric fields get different values: field 3 is
        // written with 103, field 4 with 104.
        const FieldValue written = Distinct(table[i].Get(config), 100.0f + static_cast<float>(i));
        table[i].Set(config, written);
        for (std::size_t j = 0; j < expected.size(); ++j) {
            // Reads all published members after a single write: the one at index i must hold the
            // new value and the others their defaults. This catches a write to a neighbour as well
            // as a missing one.
            EXPECT_EQ(expected[j].member(config), i == j ? written : expected[j].member(defaults))
                << expected[j].name;
        }
    }
}

}  // namespace
}  // namespace editor_test
