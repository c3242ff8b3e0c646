#pragma once
// A PNG plot of the balance table: clear rate (green, left scale 0-100 %) and median time (blue,
// right scale from 0 to the longest p90 time; the p90 as a paler line) against the level.
#include <string>
#include <vector>

#include "app/balance_table.h"

namespace app {

// Returns false with `error` set when the file cannot be written.
bool writeBalancePlot(const std::vector<BalanceRow>& rows, const std::string& path, std::string* error);

}  // namespace app
