/*
 * Runs one game instance: builds its services and modules, swaps scenes and advances frames. The
 * constructor makes the services before the modules, and `step()` then drives modules and active
 * scene in a fixed order, with time updated first and rendering last. Scene changes go through
 * `replaceScene()`, which tells the modules, unloads the old scene and clears the sequences before
 * the new one is installed. `loadScene()` only records a request that `step()` carries out near
 * the end of the frame, while `loadSceneNow()` and `createScene()` act at once.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstdlib>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/hooks.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/sequence/sequence.h"
#include "engine/settings/settings_store.h"

namespace eng {

// Slots count up from 0 and are never reused, so a slot can serve as an index into
// `moduleBySlot_`.
int nextModuleSlot() {
    static int next = 0;
    return next++;
}

// A function-local static is built on first call, so code running during static initialisation can
// use the list whatever the order of the source files.
std::vector<ModuleInfo>& moduleRegistry() {
    static std::vector<ModuleInfo> registry;
    return registry;
}

static std::filesystem::path defaultContentDir() {
    // An environment variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BW_CONTENT_DIR"); env && *env) return env;
    return BW_CONTENT_DIR;
}

World::World(WorldConfig config) : config_(std::move(config)) {
    log_ = std::make_unique<Log>();
    log_->setEcho(config_.echoLog);
    random_ = std::make_unique<Random>(config_.seed);
    input_ = std::make_unique<Input>();
    clock_ = std::make_unique<LocalClock>();
    if (config_.dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bladewave-XXXXXX").string();
        // `mkdtemp` writes the final name into `tmpl` itself, hence the mutable string. On failure
        // it returns null, `dataDir` stays empty and the destructor deletes nothing.
        if (char* made = mkdtemp(tmpl.data())) {
            config_.dataDir = made;
            ownsDataDir_ = true;
        }
    }
    // The callback writes through `log_`, so the log has to exist before the settings store.
    settings_ = std::make_unique<SettingsStore>(config_.dataDir / "settings.json",
                                                [this](const std::string& m) { log_->write(m); });
    if (config_.contentDir.empty()) config_.contentDir = defaultContentDir();
    content_ = std::make_unique<Content>(*this, config_.contentDir);
    sequences_ = std::make_unique<SequenceScheduler>(*this);

    // Sorting a copy leaves the shared registry in registration order for the next World; the
    // stable sort keeps modules of equal `order` in that order too.
    auto infos = moduleRegistry();
    std::stable_sort(infos.begin(), infos.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& info : infos) {
        auto m = info.create();
        // `world_` is set only after `create()` returns, so a module can't reach its World through
        // it while being constructed.
        m->world_ = this;
        Module* raw = m.get();
        // Slots can arrive in any order and leave gaps: slot 5 with a table of 3 grows it to 6,
        // and the unfilled entries stay null, which `module<M>()` returns as "no such module".
        if (static_cast<size_t>(info.slot) >= moduleBySlot_.size()) moduleBySlot_.resize(static_cast<size_t>(info.slot) + 1, nullptr);
        moduleBySlot_[static_cast<size_t>(info.slot)] = raw;
        modules_.push_back(std::move(m));
    }
}

// After `shutdown()` the scene is already gone and the first block is skipped. Otherwise modules
// hear of the unload while they and the scene still exist; sequences are cleared before the
// modules go.
World::~World() {
    if (scene_) {
        for (auto& m : modules_) m->onSceneUnloading(*scene_);
        scene_->unload();
        scene_.reset();
    }
    sequences_->clear();
    modules_.clear();
    content_.reset();
    if (ownsDataDir_) {
        // The `error_code` overload reports a failed delete without throwing a filesystem error
        // out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(config_.dataDir, ec);
    }
}

int World::sceneCount() const { return static_cast<int>(content_->buildList().size()); }
int World::activeSceneIndex() const { return scene_ ? scene_->buildIndex() : -1; }

void World::loadScene(int buildIndex) { pendingScene_ = std::to_string(buildIndex); }
void World::loadScene(const std::string& nameOrIndex) { pendingScene_ = nameOrIndex; }

Scene& World::loadSceneNow(int buildIndex) { return loadSceneNow(std::to_string(buildIndex)); }

Scene& World::loadSceneNow(const std::string& nameOrIndex) {
    SceneEntry entry = content_->findScene(nameOrIndex);
    auto scene = std::make_unique<Scene>(*this, entry.name, entry.buildIndex);
    // The scene's objects are read before the old scene goes, so a bad file leaves the game running.
    auto roots = content_->buildSceneObjects(entry.path);
    replaceScene(std::move(scene));
    // All roots are in the scene before modules get `onSceneLoading`, and `runCreation()` comes
    // between that call and `onSceneLoaded`.
    for (auto& r : roots) scene_->adoptWithoutHooks(std::move(r));
    for (auto& m : modules_) m->onSceneLoading(*scene_);
    scene_->runCreation();
    for (auto& m : modules_) m->onSceneLoaded(*scene_);
    return *scene_;
}

Scene& World::createScene(std::string name, int buildIndex) {
    replaceScene(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    for (auto& m : modules_) m->onSceneLoading(*scene_);
    for (auto& m : modules_) m->onSceneLoaded(*scene_);
    return *scene_;
}

void World::replaceScene(std::unique_ptr<Scene> next) {
    if (scene_) {
        // `scene_` still points to the old scene during these calls and `unload()`, so
        // `activeScene()` returns it until the reset.
        for (auto& m : modules_) m->onSceneUnloading(*scene_);
        scene_->unload();
        scene_.reset();
    }
    sequences_->clear();
    scene_ = std::move(next);
    time_.sceneLoadTime_ = time_.time_;
}

void World::step(float unscaledDeltaSeconds) {
    ++time_.frameCount_;
    // A long stall is cut to `maximumDeltaTime_` and a negative delta becomes 0. The maximum
    // itself must not be negative, as `std::clamp` needs ordered bounds.
    float unscaled = std::clamp(unscaledDeltaSeconds, 0.f, time_.maximumDeltaTime_);
    time_.unscaledDeltaTime_ = unscaled;
    // With a time scale of 0.5, an unscaled 0.016 s gives 0.008 s of game time. Pausing gives 0,
    // so game time stops and no fixed time builds up, yet the update calls below still run.
    time_.deltaTime_ = time_.paused_ ? 0.f : unscaled * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    time_.realtime_ += unscaled;
    if (!time_.paused_) time_.gameRealtime_ += unscaled;

    for (auto& m : modules_) m->preUpdate();
    if (scene_) scene_->runStarts();
    fixedSteps();
    if (scene_) {
        // Starts run again here because fixed steps may have added components since the call
        // above.
        scene_->runStarts();
        scene_->runUpdate();
    }
    sequences_->tick();
    for (auto& m : modules_) m->update();
    if (scene_) scene_->runLateUpdate();
    for (auto& m : modules_) m->lateUpdate();
    if (scene_) scene_->processDestroys(time_.time_);
    if (pendingScene_) {
        // The request is taken out before loading, so a `loadScene()` made during the load
        // survives for the next frame and a failed load is not retried each frame.
        std::string next = *pendingScene_;
        pendingScene_.reset();
        try {
            loadSceneNow(next);
        } catch (const std::exception& e) {
            reportError("loading scene " + next, e);
        }
    }
    for (auto& m : modules_) m->render();
}

void World::fixedSteps() {
    if (time_.fixedDeltaTime_ <= 0.f) {
        time_.fixedAccumulator_ = 0;
        return;
    }
    // With a fixed step of 0.02, a game delta of 0.05 runs two steps and carries about 0.01 over
    // to the next frame. The 1e-9 in the loop test keeps rounding from delaying a step that is
    // due.
    time_.fixedAccumulator_ += time_.deltaTime_;
    int steps = 0;
    const int maxSteps = 8;  // past this the game slows down rather than spiralling
    while (time_.fixedDeltaTime_ > 0.f && time_.fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime_) {
        // Hooks may change `fixedDeltaTime_` during the step; the copy makes the time handed to
        // modules equal the time subtracted, and the loop test then reads the new value.
        float dt = time_.fixedDeltaTime_;
        if (scene_) scene_->runStarts();
        time_.inFixedStep_ = true;
        if (scene_) scene_->runFixedUpdate();
        for (auto& m : modules_) m->fixedStep(dt);
        time_.inFixedStep_ = false;
        time_.fixedAccumulator_ -= dt;
        if (++steps >= maxSteps) {
            // The backlog is dropped to just under one step. For example, 0.3 s at a step of 0.02
            // uses 0.16 in eight steps, and the remaining 0.14 is cut to 0.01998.
            time_.fixedAccumulator_ = std::min<double>(time_.fixedAccumulator_, dt * 0.999);
            break;
        }
    }
}

void World::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (scene_) {
        // Each live component's quit hook runs once.
        std::vector<HandleId> live;
        // Handles are collected first because a quit hook may destroy other components; the pool
        // lookup below then yields null for those and they are skipped.
        scene_->forEachComponent([&](Component& c) {
            if (c.isActiveAndEnabled()) live.push_back(c.handle());
        });
        for (HandleId h : live)
            if (auto* c = static_cast<Component*>(componentPool().get(h))) runHook(*c, "onApplicationQuit", &Component::onApplicationQuit);
    }
    for (auto& m : modules_) m->onQuit();
    if (scene_) {
        for (auto& m : modules_) m->onSceneUnloading(*scene_);
        scene_->unload();
        scene_.reset();
    }
    sequences_->clear();
}

void World::reportError(const std::string& where, const std::exception& e) {
    ++errorCount_;
    log_->write("Error in " + where + ": " + e.what());
}

}  // namespace eng
