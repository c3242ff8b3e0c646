#pragma once
// Command-line options of the bladewave executable.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool offscreen = false;
    std::optional<long long> frames;
    std::optional<double> seconds;  // game (scaled) time
    std::string dataDir;            // empty: the default data folder
    uint64_t seed = 1;
    std::string scene;              // build index or scene name; empty: the boot scene
    std::string inputFile;
    bool autoplay = false;          // a bot plays the hero through the input (not with inputFile)
    std::string logFile;
    std::string screenshot;
    std::string report;
    std::string audioDump;          // WAV of everything the mixer produced in the run
    bool frameTime = false;         // the frame-time counter starts shown
    int width = 1280, height = 720;
    std::string contentDir;         // empty: the game's own content folder
    bool check = false;             // check the content and exit instead of playing
    int balanceRuns = 0;            // --balance N: play every level N times with the bot, print the table
    bool oneLevel = false;          // end the run when the level it started in is finished or failed
    bool help = false, version = false;
};

// Throws std::invalid_argument with a message for the user on a bad argument.
Options parseOptions(int argc, char** argv);
std::string usage();
std::string defaultDataDir();

}  // namespace app
