// The balance report: the runs summed up per sub-level, written as a Markdown table
// (balance.md) and a box chart of the times (balance.svg, balance_chart.h).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balance.h"

struct SubLevelBalance {
    int level = 0;     // 0-based
    int subLevel = 0;  // 0-based
    std::string objective;
    int tried = 0;
    int completed = 0;
    std::vector<double> times;  // of the completed runs, ascending [Units: seconds]
    // Totals over the runs.
    int catches = 0;
    int wrongFish = 0;
    int escapes = 0;
};

// One entry per authored sub-level, in level order, summing the runs of `result`.
std::vector<SubLevelBalance> SummariseBalance(const BalanceResult& result);

// The value below which `share` of `sorted` lies, interpolated between neighbours.
// [Limit: sorted not empty, ascending; 0 <= share <= 1]
double Quantile(const std::vector<double>& sorted, double share);

// The Markdown report: a heading line, the table (one row per sub-level) and a line saying what
// its figures are.
std::string BalanceTable(const std::vector<SubLevelBalance>& rows, int seeds, double tapsPerSecond);

// The two files of a report in `folder`, made (with the folder) and opened when constructed.
class BalanceReportFiles {
  public:
    // Throws SimulatorError naming the folder or file that cannot be written.
    explicit BalanceReportFiles(const std::filesystem::path& folder);

    // Writes the table and the chart. Throws SimulatorError when writing fails.
    void Write(const std::vector<SubLevelBalance>& rows, int seeds, double tapsPerSecond);

    const std::filesystem::path& Table() const { return _tablePath; }
    const std::filesystem::path& Chart() const { return _chartPath; }

  private:
    std::filesystem::path _tablePath;
    std::filesystem::path _chartPath;
    std::ofstream _table;
    std::ofstream _chart;
};
