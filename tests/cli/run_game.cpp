/*
 * Joins the built executable's path and a test's arguments into one command line, and parses
 * JSON-lines files: a missing file gives an empty list, a malformed line throws.
 */
#include "tests/cli/run_game.h"

#include <fstream>

#include "tests/support/run_command.h"

namespace cli_testing {

int runGame(const std::string& args, std::string* output) {
    return testing_support::runCommand(std::string(BW_EXE) + " " + args, output);
}

std::vector<nlohmann::json> jsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace cli_testing
