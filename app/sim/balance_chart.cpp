/*
 * Builds the chart as one string of SVG, from the back to the front. The slowest completed run
 * sets the time scale, the number of rows sets the width, and a small function maps seconds to
 * heights for the grid, whiskers, boxes and medians alike. The rows must come with their times
 * sorted ascending, since the first and last are taken as the fastest and slowest and the
 * quartiles are read by position.
 */
#include "balance_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// ---- Layout ---- [Units: SVG pixels]
constexpr double kLeft = 70.0;  // room for the time axis and its title
constexpr double kRight = 20.0;
constexpr double kTop = 50.0;  // room for the title
constexpr double kPlotHeight = 300.0;
constexpr double kBottom = 80.0;  // room for the labels and the key
constexpr double kSlot = 64.0;    // width given to one sub-level
constexpr double kBoxWidth = 30.0;
// Time axis steps, in seconds, the first that needs no more than kMaxTicks ticks.
constexpr double kSteps[] = {5.0, 10.0, 15.0, 20.0, 30.0, 60.0, 120.0, 300.0, 600.0};
// Counts the steps above zero; the line at zero comes on top, so up to nine grid lines are drawn.
constexpr int kMaxTicks = 8;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Works character by character on the input, so the ampersands it adds are not escaped again.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The kind becomes the element's class, so it must be one that the style block in BalanceChart
// defines, or the line has no stroke and stays invisible.
std::string Line(double x1, double y1, double x2, double y2, const char* kind) {
    return "<line class=\"" + std::string(kind) + "\" x1=\"" + Number(x1) + "\" y1=\"" +
           Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) + "\"/>\n";
}

// The text is escaped here, but extra is inserted as it is: it must be finished attributes with a
// leading space.
std::string Text(double x, double y, const std::string& text, const char* anchor,
                 const std::string& extra = "") {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\"" +
           extra + ">" + Escaped(text) + "</text>\n";
}

}  // namespace

std::string BalanceChart(const std::vector<SubLevelBalance>& rows) {
    double longest = 0.0;
    for (const SubLevelBalance& row : rows) {
        if (!row.times.empty()) {
            longest = std::max(longest, row.times.back());
        }
    }
    // The largest step stands when none of the candidates keeps the axis within kMaxTicks.
    double step = kSteps[std::size(kSteps) - 1];
    for (const double candidate : kSteps) {
        if (longest / candidate <= kMaxTicks) {
            step = candidate;
            break;
        }
    }
    // Rounds the axis up to a whole step. With a longest time of 130 s, steps 5, 10 and 15 need
    // too many ticks, 20 gives 6.5, and the axis ends at 140. When no run was completed the axis
    // is still one step high, which keeps the division by top below from being by zero.
    const double top = std::max(step, std::ceil(longest / step) * step);
    const double width = kLeft + kSlot * static_cast<double>(rows.size()) + kRight;
    const double height = kTop + kPlotHeight + kBottom;
    const double base = kTop + kPlotHeight;
    // SVG heights grow downwards, so time is subtracted from the base: on an axis of 140 s, 70 s
    // lies at 350 - 150 = 200.
    const auto y = [&](double seconds) { return base - seconds / top * kPlotHeight; };

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) +
        " " + Number(height) +
        "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        "<style>.axis{stroke:#333}.grid{stroke:#ddd}.whisker{stroke:#1f4e79}"
        ".median{stroke:#c00000;stroke-width:2}"
        ".box{fill:#9dc3e6;stroke:#1f4e79}</style>\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg +=
        Text(width / 2.0, 24.0, "Time to complete each sub-level", "middle", " font-size=\"15\"");
    // The small margin keeps the topmost line from being lost to rounding.
    for (double tick = 0.0; tick <= top + 1e-9; tick += step) {
        svg += Line(kLeft, y(tick), width - kRight, y(tick), "grid");
        svg += Text(kLeft - 6.0, y(tick) + 4.0, Number(tick), "end");
    }
    svg += Line(kLeft, kTop, kLeft, base, "axis");
    svg += Line(kLeft, base, width - kRight, base, "axis");
    // Rotated about its own anchor point, so the title turns in place instead of swinging around
    // the corner of the picture.
    svg += Text(18.0, kTop + kPlotHeight / 2.0, "seconds of game time", "middle",
                " transform=\"rotate(-90 18 " + Number(kTop + kPlotHeight / 2.0) + ")\"");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SubLevelBalance& row = rows[i];
        const double centre = kLeft + kSlot * (static_cast<double>(i) + 0.5);
        svg +=
            Text(centre, base + 18.0,
                 std::to_string(row.level + 1) + "-" + std::to_string(row.subLevel + 1), "middle");
        // Without completed runs there is no first, last or quantile to read, so the slot keeps
        // its label and gets a note in place of the box.
        if (row.times.empty()) {
            svg += Text(centre, base - 6.0, "none done", "middle", " font-size=\"10\"");
            continue;
        }
        const double left = centre - kBoxWidth / 2.0;
        const double q1 = y(Quantile(row.times, 0.25));
        const double q3 = y(Quantile(row.times, 0.75));
        svg += "<g>\n<title>" + Escaped(row.objective) + ": median " +
               Number(Quantile(row.times, 0.5)) + " s, " + std::to_string(row.completed) + " of " +
               std::to_string(row.tried) + " completed</title>\n";
        // Drawing order matters: the filled box covers the middle of the whisker, and the median
        // line goes on top of the box.
        svg += Line(centre, y(row.times.front()), centre, y(row.times.back()), "whisker");
        svg += Line(left + 8.0, y(row.times.front()), left + kBoxWidth - 8.0, y(row.times.front()),
                    "whisker");
        svg += Line(left + 8.0, y(row.times.back()), left + kBoxWidth - 8.0, y(row.times.back()),
                    "whisker");
        // The third quartile is the upper edge, as longer times have smaller y. The height is at
        // least one pixel, so a box whose quartiles coincide, such as that of a single completed
        // run, still shows.
        svg += "<rect class=\"box\" x=\"" + Number(left) + "\" y=\"" + Number(q3) + "\" width=\"" +
               Number(kBoxWidth) + "\" height=\"" + Number(std::max(q1 - q3, 1.0)) + "\"/>\n";
        svg += Line(left, y(Quantile(row.times, 0.5)), left + kBoxWidth,
                    y(Quantile(row.times, 0.5)), "median");
        svg += "</g>\n";
    }
    svg += Text(width / 2.0, base + 40.0, "level-sub-level", "middle");
    svg += Text(width / 2.0, base + 62.0,
                "box: middle half of the runs; red line: median; whiskers: fastest and slowest",
                "middle", " font-size=\"10\"");
    svg += "</svg>\n";
    return svg;
}
