// bladewave: starts the game in a window, offscreen or headless, and runs it to the end.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "app/balance.h"
#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::parseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        // A bad command line exits with 2, apart from the 1 of a failed run. Parsing finishes
        // before help is looked at, so --help with an unknown option still ends here.
        std::fprintf(stderr, "bladewave: %s\n\n%s", e.what(), app::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("bladewave %s\n", BW_VERSION);
        return 0;
    }
    try {
        // The check comes first: with --balance given as well, no balance runs are played.
        if (options.check) return app::checkContent(options);
        if (options.balanceRuns > 0) return app::runBalance(options);
        return app::run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bladewave: %s\n", e.what());
        return 1;
    }
}
