// The balance report's chart as SVG text: the time to complete each sub-level, one box per
// sub-level (quartiles, the median as a line across, whiskers to the fastest and slowest run),
// with a time axis and a label under each box. Plain SVG 1.1 that browsers open.
#pragma once

#include <string>
#include <vector>

#include "balance_report.h"

std::string BalanceChart(const std::vector<SubLevelBalance>& rows);
