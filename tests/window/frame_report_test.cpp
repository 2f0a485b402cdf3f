// The JSON line of --frame-times: its fields in order, medians and maxima of the scene's and the
// interface's counts, and a run without frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/frame_report.h"

namespace {

TEST(FrameReport, GivesMediansAndMaximaAsOneJsonLine) {
    // Each entry is draw calls, then triangles. The lists are unsorted on purpose, so a median
    // taken without sorting would show.
    const std::vector<window::DrawCounts> scene = {{10, 1000}, {30, 5000}, {20, 3000}, {12, 900}};
    const std::vector<window::DrawCounts> ui = {{4, 8}, {9, 18}, {2, 4}, {3, 6}};
    const std::string line = FrameReport({0.020, 0.010, 0.050, 0.016}, scene, ui);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The order of fields can only be checked on the raw text, because the parsed object keeps its
    // keys sorted by name.
    EXPECT_EQ(line.rfind("{\"frames\":4,\"median_ms\":", 0), 0u) << line;
    const auto report = nlohmann::json::parse(line);
    const std::vector<std::string> keys = {
        "frames",         "median_ms",        "worst_ms",         "draw_calls_median",
        "draw_calls_max", "triangles_median", "ui_draw_calls_max"};
    // The equal count together with the lookups below means that no extra field can slip in.
    ASSERT_EQ(report.size(), keys.size());
    for (const std::string& key : keys) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    // Sorted, the times are 10, 16, 20 and 50 ms, and index 4 / 2 = 2 picks 20 with no averaging.
    EXPECT_DOUBLE_EQ(report["median_ms"].get<double>(), 20.0) << "upper middle of four";
    EXPECT_DOUBLE_EQ(report["worst_ms"].get<double>(), 50.0);
    EXPECT_EQ(report["draw_calls_median"], 20);
    EXPECT_EQ(report["draw_calls_max"], 30);
    EXPECT_EQ(report["triangles_median"], 3000);
    EXPECT_EQ(report["ui_draw_calls_max"], 9);
}

TEST(FrameReport, WithoutFramesEveryFigureIsZero) {
    const auto report = nlohmann::json::parse(FrameReport({}, {}, {}));
    for (const auto& [key, value] : report.items()) {
        // A null in place of a number would make get throw, so this also demands real numbers.
        EXPECT_EQ(value.get<double>(), 0.0) << key;
    }
}

}  // namespace
