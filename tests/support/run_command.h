#pragma once
// Runs a shell command line as a person would type it, for tests of the executables.
#include <string>

namespace testing_support {

// Runs `command` with its stderr joined to its stdout, puts what it printed in `output` (when
// given) and returns its exit status, -1 when it did not exit normally.
int runCommand(const std::string& command, std::string* output = nullptr);

}  // namespace testing_support
