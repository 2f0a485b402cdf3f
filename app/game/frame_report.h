// The one-line JSON report of a run's drawn frames: how many, their median and worst time, and
// what the scene and the interface sent to the GPU.
#pragma once

#include <string>
#include <vector>

#include "window/draw_counts.h"

// {"frames":N,"median_ms":…,"worst_ms":…,"draw_calls_median":…,"draw_calls_max":…,
// "triangles_median":…,"ui_draw_calls_max":…}. `frameTimes` are in seconds; frames counts the
// scene's draw counts. Without frames every figure is 0.
std::string FrameReport(std::vector<double> frameTimes,
                        const std::vector<window::DrawCounts>& scene,
                        const std::vector<window::DrawCounts>& ui);
