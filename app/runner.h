#pragma once
#include "app/options.h"

namespace app {

// Runs the game to the end of the run; returns the exit status.
int run(const Options& options);

}  // namespace app
