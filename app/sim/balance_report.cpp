/*
 * Sums the runs up per sub-level and writes them as a table and a chart. SummariseBalance makes
 * the rows and sorts their times, which Quantile relies on when BalanceTable and BalanceChart ask
 * for medians and other shares. BalanceReportFiles splits the output in two: its constructor makes
 * the folder and opens both files, so a bad folder shows before any long work, and Write fills and
 * closes them.
 */
#include "balance_report.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "balance_chart.h"
#include "content/invariant_number.h"
#include "sim_options.h"

namespace {

std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A sub-level without runs gives 0.00 instead of a division by zero; 7 catches in 4 runs give
// 1.75.
std::string PerRun(int total, int runs) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", runs > 0 ? static_cast<double>(total) / runs : 0.0);
    return text;
}

// Table cells hold no bar; a bar in an objective is escaped.
std::string Cell(const std::string& text) {
    std::string cell;
    for (const char c : text) {
        cell += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return cell;
}

// Opening empties an existing file at once, so an earlier report in the folder is gone before the
// new one is written. Binary mode keeps line ends the same on all platforms.
std::ofstream OpenForWriting(const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw SimulatorError("cannot write the balance report file '" + path.string() + "'");
    }
    return file;
}

}  // namespace

// Rows come from the authored levels, not from the runs, so a sub-level without runs still gets a
// row, with zero tried.
std::vector<SubLevelBalance> SummariseBalance(const BalanceResult& result) {
    std::vector<SubLevelBalance> rows;
    for (int level = 0; level < static_cast<int>(result.levels.levels.size()); ++level) {
        const auto& objectives = result.levels.levels[level].objectives;
        for (int subLevel = 0; subLevel < static_cast<int>(objectives.size()); ++subLevel) {
            SubLevelBalance row;
            row.level = level;
            row.subLevel = subLevel;
            row.objective = objectives[subLevel]->objectiveShortDescription;
            rows.push_back(std::move(row));
        }
    }
    for (const BalanceRun& run : result.runs) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const SubLevelBalance& r) {
            return r.level == run.level && r.subLevel == run.subLevel;
        });
        if (row == rows.end()) {
            continue;
        }
        ++row->tried;
        // A run that gave up adds no time, since its time tells when the player stopped and not
        // how long the sub-level takes. Its catches, wrong fish and escapes still count, which is
        // why the means divide by tried and not by completed.
        if (run.completed) {
            ++row->completed;
            row->times.push_back(run.time);
        }
        row->catches += run.catches;
        row->wrongFish += run.wrongFish;
        row->escapes += run.escapes;
    }
    for (SubLevelBalance& row : rows) {
        std::sort(row.times.begin(), row.times.end());
    }
    return rows;
}

// Places the share on the positions 0 to size - 1 and blends the two neighbours. For 10, 20, 40,
// 80 and a share of 0.75 the position is 2.25, so the result is 40 + 40 * 0.25 = 50. Callers check
// for an empty list first, because size() - 1 would wrap around.
double Quantile(const std::vector<double>& sorted, double share) {
    const double position = share * static_cast<double>(sorted.size() - 1);
    const std::size_t below = static_cast<std::size_t>(position);
    // At a share of 1 the position is already the last element, so the upper neighbour is held
    // inside the list.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

std::string BalanceTable(const std::vector<SubLevelBalance>& rows, int seeds,
                         double tapsPerSecond) {
    std::string text = "Balance of the authored sub-levels: " + std::to_string(seeds) +
                       (seeds == 1 ? " seed" : " seeds") + ", " +
                       platform::FormatFloat(static_cast<float>(tapsPerSecond)) +
                       " taps a second.\n\n"
                       "| Level | Sub-level | Objective | Completed | Median time (s) | "
                       "90th percentile (s) | Catches | Wrong fish | Escapes |\n"
                       "|---:|---:|---|---:|---:|---:|---:|---:|---:|\n";
    for (const SubLevelBalance& row : rows) {
        // Guards both Quantile calls; a row without completed runs shows a dash for its times.
        const bool any = !row.times.empty();
        text += "| " + std::to_string(row.level + 1) + " | " + std::to_string(row.subLevel + 1) +
                " | " + Cell(row.objective) + " | " + std::to_string(row.completed) + " of " +
                std::to_string(row.tried) + " | " +
                (any ? Seconds(Quantile(row.times, 0.5)) : "-") + " | " +
                (any ? Seconds(Quantile(row.times, 0.9)) : "-") + " | " +
                PerRun(row.catches, row.tried) + " | " + PerRun(row.wrongFish, row.tried) + " | " +
                PerRun(row.escapes, row.tried) + " |\n";
    }
    text +=
        "\nTimes are seconds of game time from the start of the sub-level until the game moves "
        "on, over the completed runs; a run gives up after " +
        platform::FormatFloat(static_cast<float>(kBalanceTimeLimit)) +
        " s. Catches (wrong fish included), wrong fish and escapes are means per run.\n";
    return text;
}

BalanceReportFiles::BalanceReportFiles(const std::filesystem::path& folder)
    : _tablePath(folder / "balance.md"), _chartPath(folder / "balance.svg") {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error for create_directories. The error code overload is used so
    // that a failure reaches the caller as a SimulatorError with the option's name in it.
    if (error || !std::filesystem::is_directory(folder)) {
        throw SimulatorError("option --out expects a folder that can be written, not '" +
                             folder.string() + "'" + (error ? " (" + error.message() + ")" : ""));
    }
    _table = OpenForWriting(_tablePath);
    _chart = OpenForWriting(_chartPath);
}

void BalanceReportFiles::Write(const std::vector<SubLevelBalance>& rows, int seeds,
                               double tapsPerSecond) {
    _table << BalanceTable(rows, seeds, tapsPerSecond);
    _chart << BalanceChart(rows);
    // Closing flushes what is still buffered and marks the stream as failed if that does not work,
    // so the check has to come after it. The files stay closed, so Write serves for one report per
    // object.
    _table.close();
    _chart.close();
    if (!_table || !_chart) {
        throw SimulatorError("writing the balance report in '" + _tablePath.parent_path().string() +
                             "' failed");
    }
}
