#pragma once
// The real executable run as a player, a bot or CI runs it, and the files it leaves.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cli_testing {

// Runs the game with `args` (stderr joined to stdout) and gives its exit status, -1 when it did
// not exit normally; `output` receives what it printed.
int runGame(const std::string& args, std::string* output = nullptr);
// One JSON value per non-empty line of the file (the analytics files).
std::vector<nlohmann::json> jsonLines(const std::filesystem::path& file);

}  // namespace cli_testing
