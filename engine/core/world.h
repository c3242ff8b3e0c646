#pragma once
// The World: one running game. It owns the clocks, the random source, input, the debug log, the
// settings store, the content caches, the engine modules and the active scene, and runs frames.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/module.h"
#include "engine/core/time.h"

namespace eng {

class Scene;
class Random;
class Input;
class Log;
class SettingsStore;
class Content;
class SequenceScheduler;
class LocalClock;

struct WorldConfig {
    std::filesystem::path dataDir;     // saves, settings and analytics; empty: a fresh temp folder is NOT made, settings stay in memory
    std::filesystem::path contentDir;  // empty: the content folder of the source tree
    uint64_t seed = 1;
    bool echoLog = true;               // debug log lines also go to stderr
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const WorldConfig& config() const { return config_; }
    Time& time() { return time_; }
    Random& random() { return *random_; }
    Input& input() { return *input_; }
    Log& log() { return *log_; }
    SettingsStore& settings() { return *settings_; }
    Content& content() { return *content_; }
    SequenceScheduler& sequences() { return *sequences_; }
    LocalClock& clock() { return *clock_; }

    template <class M>
    M* module() const {
        const auto slot = static_cast<size_t>(moduleSlot<M>());
        return slot < moduleBySlot_.size() ? static_cast<M*>(moduleBySlot_[slot]) : nullptr;
    }

    // Scenes ------------------------------------------------------------------------------------
    // The build list comes from the project file (content/project.json): index 0 is the boot scene.
    int sceneCount() const;
    Scene* activeScene() const { return scene_.get(); }
    int activeSceneIndex() const;
    // Performed at a safe point at the end of the current frame; the last request wins.
    void loadScene(int buildIndex);
    void loadScene(const std::string& nameOrIndex);
    // Immediate forms for start-up and tests. Throw ContentError when the scene cannot be loaded.
    Scene& loadSceneNow(int buildIndex);
    Scene& loadSceneNow(const std::string& nameOrIndex);
    // An empty scene made active at once (tests and tools build scenes in code).
    Scene& createScene(std::string name, int buildIndex = -1);
    bool hasPendingSceneLoad() const { return pendingScene_.has_value(); }

    // The loop ----------------------------------------------------------------------------------
    // One frame: starts, physics steps, updates, sequences, late updates, destroys, scene load, render.
    void step(float unscaledDeltaSeconds);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Runs every live component's quit hook once, then unloads the scene.
    void shutdown();

    // An exception thrown by a hook or a sequence is logged with where it happened, counted, and
    // the frame goes on with the next component.
    void reportError(const std::string& where, const std::exception& e);
    int errorCount() const { return errorCount_; }

private:
    void replaceScene(std::unique_ptr<Scene> next);
    void fixedSteps();

    WorldConfig config_;
    Time time_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<SequenceScheduler> sequences_;
    std::unique_ptr<LocalClock> clock_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<Module*> moduleBySlot_;  // by moduleSlot<T>(); null where no module of that type
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingScene_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool ownsDataDir_ = false;
    int errorCount_ = 0;
};

}  // namespace eng
