#pragma once
// ./play --balance N: every level of the build played N times by the bot, headless, each run a
// process of its own (a fresh data folder, seeds 1..N), as many at once as the machine has
// cores; prints the balance table, and with --report FILE writes it as JSON to FILE and a plot
// beside it (FILE with its extension replaced by .png).
#include "app/options.h"

namespace app {

// Returns the exit status: 0 when every run gave a report, 1 otherwise (the table still prints).
int runBalance(const Options& options);

}  // namespace app
