#pragma once
#include "app/options.h"

namespace app {

// Runs the game to the end of the run; returns the exit status.
int run(const Options& options);

// --check: checks all the content and prints every problem, one per line, to stdout; returns 1
// when any is an error, else prints a summary line and returns 0.
int checkContent(const Options& options);

}  // namespace app
