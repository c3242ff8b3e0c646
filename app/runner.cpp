/*
 * Runs the game from an Options value, or checks its content without opening a platform. A run
 * takes hold of the data folder, makes the platform and the world, loads the first scene and then
 * loops: gather input, step the world, present. Real window input, the script and the bot all feed
 * the same Input object, so the step does not depend on where input came from. After the loop the
 * screenshot and report are written while the world is still up, and only then is it shut down.
 * Setup failures are thrown, while some failures on the way out only turn the exit status to 1.
 */
#include "app/runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/autoplay.h"
#include "app/desktop_controls.h"
#include "app/frame_time_counter.h"
#include "app/quit_signal.h"
#include "app/run_report.h"
#include "engine/audio/audio.h"
#include "engine/content/content_check.h"
#include "engine/core/error.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/settings/data_folder_lock.h"
#include "game/core/game_facts.h"

namespace app {

namespace {

constexpr float kFixedFrame = 1.f / 60.f;

// Looks only at whether X11 or Wayland is named in the environment; an empty variable counts as
// unset. Opening the window can still fail afterwards.
bool displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// The window where a display exists, offscreen when asked, otherwise nothing (headless).
std::unique_ptr<eng::Platform> makePlatform(const Options& o) {
    eng::PlatformConfig pc;
    pc.width = o.width;
    pc.height = o.height;
    // Headless is tested first, so it wins when --offscreen is given too.
    if (o.headless) {
        pc.kind = eng::PlatformConfig::Kind::Null;
    } else if (o.offscreen) {
        pc.kind = eng::PlatformConfig::Kind::Offscreen;
    } else if (displayAvailable()) {
        pc.kind = eng::PlatformConfig::Kind::Window;
    } else {
        std::fprintf(stderr, "bladewave: no display found; running headless\n");
        pc.kind = eng::PlatformConfig::Kind::Null;
    }
    std::string error;
    auto platform = eng::Platform::create(pc, error);
    // Offscreen drawing was asked for explicitly, so its failure ends the run. A window that
    // cannot be opened falls back to headless below.
    if (!platform && pc.kind == eng::PlatformConfig::Kind::Offscreen)
        throw std::runtime_error("cannot draw offscreen: " + error);
    if (!platform) {
        std::fprintf(stderr, "bladewave: cannot open a window (%s); running headless\n", error.c_str());
        pc.kind = eng::PlatformConfig::Kind::Null;
        platform = eng::Platform::create(pc, error);
    }
    return platform;
}

// Whether the level the run started in has been finished or failed; reads only the facts
// published since it last looked.
class LevelEndWatch {
public:
    // Keeps a reference to the world's facts, so the world must outlive the watch.
    explicit LevelEndWatch(eng::World& world) : facts_(bw::FactsOf(world)) {}
    bool ended() {
        const auto& all = facts_.Facts();
        // seen_ carries over between calls, which relies on facts being appended and never
        // removed. Once an ending is found the scan stops and ended_ stays true.
        for (; seen_ < all.size() && !ended_; ++seen_)
            ended_ = all[seen_].kind == bw::FactKind::LevelFinished || all[seen_].kind == bw::FactKind::LevelFailed;
        return ended_;
    }

private:
    const bw::GameFacts& facts_;
    size_t seen_ = 0;
    bool ended_ = false;
};

// --content DIR, when given, must be a folder; empty keeps the game's own content.
std::filesystem::path contentDirOf(const Options& o) {
    if (!o.contentDir.empty() && !std::filesystem::is_directory(o.contentDir))
        throw std::runtime_error("no content folder at " + o.contentDir);
    return o.contentDir;
}

}  // namespace

// Prints every problem, but only errors make the result 1; a run with lesser problems alone still
// prints the summary and returns 0.
int checkContent(const Options& options) {
    eng::WorldConfig config;
    config.contentDir = contentDirOf(options);
    config.echoLog = false;  // the problems are the output
    eng::World world(config);
    eng::ContentChecker checker(world);
    checker.checkAll();
    for (auto& p : checker.problems()) std::printf("%s\n", p.text().c_str());
    if (checker.errors() > 0) {
        // Pushes out the buffered problem lines first, so that they come before the error count
        // when both streams go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "bladewave: the content has %d error%s\n", checker.errors(), checker.errors() == 1 ? "" : "s");
        return 1;
    }
    std::printf("%s\n", checker.summary().c_str());
    return 0;
}

int run(const Options& options) {
    std::error_code ec;
    // A folder that already exists is no error here. The lock is taken after this and declared
    // before the platform and the world, so it is released after both are destroyed.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) throw std::runtime_error("cannot create the data folder " + options.dataDir + ": " + ec.message());
    // A second game on the same folder stops here, before it reads or writes anything in it.
    const eng::DataFolderLock lock(options.dataDir);

    std::optional<eng::ScriptedInput> script;
    if (!options.inputFile.empty()) script = eng::ScriptedInput::loadFile(options.inputFile);

    auto platform = makePlatform(options);
    // After the platform: SDL sets handlers of its own when it starts, and ours take their place.
    // A signal from here on, even before the first frame, ends the run through the normal quit.
    QuitSignalGuard signals;
    // Decides three things below: whether the sound card is opened, whether the desktop keys work
    // and whether time follows the real clock. A window that fell back to headless counts as not
    // windowed.
    const bool windowed = platform->hasGraphics() && !options.offscreen;
    // Checked before the run, so that a long one does not end without its picture.
    if (!options.screenshot.empty() && !platform->hasGraphics())
        throw std::runtime_error("--screenshot needs a window or --offscreen");

    eng::WorldConfig config;
    config.dataDir = options.dataDir;
    config.contentDir = contentDirOf(options);
    config.seed = options.seed;
    eng::World world(config);
    if (!options.logFile.empty() && !world.log().openFile(options.logFile))
        throw std::runtime_error("cannot open the log file " + options.logFile);
    auto* renderer = world.module<eng::Renderer>();
    if (platform->hasGraphics() && renderer) {
        std::string error;
        if (!renderer->attach(platform.get(), &error)) throw std::runtime_error("cannot start the renderer: " + error);
    }

    auto* audio = world.module<eng::Audio>();
    if (audio && windowed) {
        std::string error;
        // A missing sound card is only logged, since the game can be played without it; a dump
        // that cannot start ends the run, because it was asked for.
        if (!audio->openDevice(&error)) world.log().write("Audio: cannot open the sound card (" + error + "); playing silently");
    }
    // Does not depend on windowed, so headless runs can dump sound too. It starts before the first
    // scene loads.
    if (audio && !options.audioDump.empty()) {
        if (std::string error = audio->startDump(options.audioDump); !error.empty()) throw std::runtime_error(error);
    }

    // With no scene given, build index 0 is the boot scene.
    world.loadSceneNow(options.scene.empty() ? std::string("0") : options.scene);

    std::optional<Autoplay> bot;
    if (options.autoplay) bot.emplace(world);
    DesktopControls controls;
    FrameTimeCounter frameTime(options.frameTime);
    RunReport report(world);
    using Clock = std::chrono::steady_clock;
    // Taken after the scene has loaded, so the loading time does not enter the first frame's dt.
    auto last = Clock::now();
    auto frameStarted = last;
    unsigned long long frame = 0;
    // Starts from the first fact, so facts published while the scene loaded are looked at as well.
    LevelEndWatch levelEnd(world);
    for (;;) {
        // Tested before the step: with --frames 3, frames 0, 1 and 2 run and the loop ends when
        // the count is 3.
        if (options.frames && static_cast<long long>(frame) >= *options.frames) break;
        // Summed frame times can land a hair below S; without the small tolerance the run would
        // then take one more frame.
        if (options.seconds && world.time().time() >= *options.seconds - 1e-9) break;
        if (world.quitRequested() || QuitSignalGuard::requested()) break;
        // Comes before any source of input, so that what the window, script and bot add belongs to
        // this frame and is there for the controls and the step.
        world.input().beginFrame();
        platform->pollEvents(world.input());
        if (script) script->feed(frame, world.input());
        if (bot) bot->feed();
        // Closing the window leaves before the step, so this last pass is not counted as a frame.
        if (world.input().quitRequested()) break;
        if (windowed) controls.frame(world, platform.get());

        // A window runs on the real clock; headless and offscreen runs on a fixed frame, so they
        // replay exactly.
        float dt = kFixedFrame;
        if (windowed) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world.step(dt);
        report.frame();
        // Measured from the end of one step to the end of the next, which takes in presenting and
        // input. This real length goes to the counter even when dt is fixed.
        const auto frameEnded = Clock::now();
        frameTime.frame(world, std::chrono::duration<double>(frameEnded - frameStarted).count());
        frameStarted = frameEnded;
        platform->present();
        ++frame;
        // Looked at after the step and present, so the frame in which the level ended is complete
        // and counted.
        if (options.oneLevel && levelEnd.ended()) break;
    }
    int status = 0;
    if (!options.screenshot.empty()) {
        std::string error;
        // A failed screenshot sets the exit status but does not stop the report from being
        // written.
        if (!renderer || !renderer->writeScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "bladewave: cannot write the screenshot %s: %s\n", options.screenshot.c_str(), error.c_str());
            status = 1;
        }
    }
    if (!options.report.empty()) report.write(options.report);
    // The audio and renderer pointers are used after this call, so shutdown must leave those
    // modules in place.
    world.shutdown();
    if (audio) {
        if (std::string error = audio->finishDump(); !error.empty()) {
            std::fprintf(stderr, "bladewave: %s\n", error.c_str());
            status = 1;
        }
    }
    // The renderer lets go of the platform here, while both still exist; on return the world is
    // destroyed before the platform.
    if (renderer) renderer->detach();
    return status;
}

}  // namespace app
