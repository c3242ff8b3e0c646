#include "app/runner.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/core/error.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.f / 60.f;
}

int run(const Options& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) throw std::runtime_error("cannot create the data folder " + options.dataDir + ": " + ec.message());

    std::optional<eng::ScriptedInput> script;
    if (!options.inputFile.empty()) script = eng::ScriptedInput::loadFile(options.inputFile);

    if (!options.headless)
        std::fprintf(stderr, "bladewave: the window is not built yet; running headless\n");

    eng::WorldConfig config;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    eng::World world(config);
    if (!options.logFile.empty() && !world.log().openFile(options.logFile))
        throw std::runtime_error("cannot open the log file " + options.logFile);

    world.loadSceneNow(options.scene.empty() ? std::string("0") : options.scene);

    unsigned long long frame = 0;
    for (;;) {
        if (options.frames && static_cast<long long>(frame) >= *options.frames) break;
        if (options.seconds && world.time().time() >= *options.seconds - 1e-9) break;
        if (world.quitRequested()) break;
        world.input().beginFrame();
        if (script) script->feed(frame, world.input());
        if (world.input().quitRequested()) world.requestQuit();
        world.step(kHeadlessFrame);
        ++frame;
    }
    world.shutdown();
    return 0;
}

}  // namespace app
