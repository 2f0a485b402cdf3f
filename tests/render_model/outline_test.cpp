// Outline: its look starts at the defaults, and outlines that look alike share their look without
// one's change reaching the others.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <glm/vec4.hpp>

#include "render_model/outline.h"
#include "support/engine_fixture.h"

namespace {

using platform::Outline;

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kClear{0.0f};

// Which part of the look a case changes, and how.
struct OutlineChangeCase {
    const char* what;
    std::function<void(Outline&)> change;
    glm::vec4 hidden;  // the look after the change
    glm::vec4 visible;
    float width;
};

void PrintTo(const OutlineChangeCase& c, std::ostream* os) {
    *os << c.what;
}

class OutlineChangeTest : public EngineTest,
                          public ::testing::WithParamInterface<OutlineChangeCase> {};

// Three outlines set alike; one is changed. The other two keep the look they had.
TEST_P(OutlineChangeTest, ReachesOnlyTheOutlineChanged) {
    Outline* outlines[3];
    for (Outline*& outline : outlines) {
        outline = &Create("Fish").AddComponent<Outline>();
        outline->SetHiddenColor(kRed);
        outline->SetVisibleColor(kClear);
    }
    GetParam().change(*outlines[1]);

    EXPECT_EQ(outlines[1]->HiddenColor(), GetParam().hidden);
    EXPECT_EQ(outlines[1]->VisibleColor(), GetParam().visible);
    EXPECT_EQ(outlines[1]->Width(), GetParam().width);
    for (const Outline* untouched : {outlines[0], outlines[2]}) {
        EXPECT_EQ(untouched->HiddenColor(), kRed);
        EXPECT_EQ(untouched->VisibleColor(), kClear);
        EXPECT_EQ(untouched->Width(), 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OutlineChangeTest,
    ::testing::Values(
        OutlineChangeCase{"hidden", [](Outline& o) { o.SetHiddenColor(glm::vec4(0.5f)); },
                          glm::vec4(0.5f), kClear, 2.0f},
        OutlineChangeCase{"visible", [](Outline& o) { o.SetVisibleColor(kRed); }, kRed, kRed, 2.0f},
        OutlineChangeCase{"width", [](Outline& o) { o.SetWidth(0.0f); }, kRed, kClear, 0.0f},
        OutlineChangeCase{"set to what it was", [](Outline& o) { o.SetHiddenColor(kRed); }, kRed,
                          kClear, 2.0f}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

class OutlineTest : public EngineTest {};

TEST_F(OutlineTest, AnOutlineStartsWhiteOnBothSidesTwoPixelsWide) {
    const Outline& outline = Create("Fish").AddComponent<Outline>();
    EXPECT_EQ(outline.HiddenColor(), glm::vec4(1.0f));
    EXPECT_EQ(outline.VisibleColor(), glm::vec4(1.0f));
    EXPECT_EQ(outline.Width(), 2.0f);
}

}  // namespace
