#include "game/frame_report.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <sstream>

namespace {

// The middle value (the upper of the two middles for an even count); 0 for none.
template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) {
        return T{};
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

template <class T>
T Max(const std::vector<T>& values) {
    return values.empty() ? T{} : *std::max_element(values.begin(), values.end());
}

template <class Field>
std::vector<std::int64_t> Each(const std::vector<window::DrawCounts>& counts, Field field) {
    std::vector<std::int64_t> values;
    values.reserve(counts.size());
    for (const window::DrawCounts& frame : counts) {
        values.push_back(static_cast<std::int64_t>(frame.*field));
    }
    return values;
}

}  // namespace

std::string FrameReport(std::vector<double> frameTimes,
                        const std::vector<window::DrawCounts>& scene,
                        const std::vector<window::DrawCounts>& ui) {
    const auto calls = Each(scene, &window::DrawCounts::drawCalls);
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << "{\"frames\":" << scene.size()
         << ",\"median_ms\":" << Median(frameTimes) * 1000.0
         << ",\"worst_ms\":" << Max(frameTimes) * 1000.0
         << ",\"draw_calls_median\":" << Median(calls) << ",\"draw_calls_max\":" << Max(calls)
         << ",\"triangles_median\":" << Median(Each(scene, &window::DrawCounts::triangles))
         << ",\"ui_draw_calls_max\":" << Max(Each(ui, &window::DrawCounts::drawCalls)) << "}";
    return text.str();
}
