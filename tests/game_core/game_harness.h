#pragma once
// Runs the game's boot and level scenes headless on content written by the test, one World per
// "process run" over a data folder that outlives them, so a second start reads what the first
// one saved.
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/analytics/analytics_sink.h"
#include "tests/support/test_world.h"

namespace game_test {

using Clock = std::chrono::system_clock;

// The instant at which the local clock reads these fields.
Clock::time_point localTime(int year, int month, int day, int hour, int minute, int second);

// A content folder: project.json, the two analytics adapters and the scenes a test writes.
class TestContent {
public:
    TestContent();
    const std::filesystem::path& dir() const { return dir_.path(); }
    void write(const std::string& relative, const std::string& text) const;
    // Build list: boot (index 0) and `levels` level scenes, plus named scenes outside the build.
    void writeProject(int levels, const std::vector<std::string>& namedScenes = {}) const;
    // The boot scene and a level scene as the game builds them, without the game flow.
    void writeBootScene(bool removeDataOnStart = false) const;
    void writeLevelScene(int index) const;

private:
    testing_support::TempDir dir_;
};

// Everything a test needs to play through boot and levels.
class GameHarness {
public:
    explicit GameHarness(int levels = 3, bool removeDataOnStart = false);
    ~GameHarness();

    // A new run of the game on the same data folder, its clock pinned at `now`.
    eng::World& start(Clock::time_point now);
    // start() and the boot scene loaded; the level it asks for loads at the end of the next frame.
    eng::World& boot(Clock::time_point now);
    void frames(int n = 1);
    void quit();  // the application's quit: quit hooks, then unload

    eng::World& world() { return *world_; }
    const std::vector<std::string>& logLines() const { return log_->lines(); }
    bool logged(const std::string& line) const;
    bool loggedContaining(const std::string& fragment) const;
    bool loggedContainingAll(const std::vector<std::string>& fragments) const;

    // The stored save record (the text and the parsed object), and writing one before a boot.
    std::string recordText();
    nlohmann::ordered_json record();
    void storeRecord(const std::string& text);

    // Lines of the two analytics files, in order.
    std::vector<std::string> namedEvents() const;
    std::vector<std::string> progressionEvents() const;

    template <class T>
    T& level() {
        auto* o = world_->activeScene()->find("Level");
        if (!o || !o->getComponent<T>()) throw std::runtime_error("no such component on the level object");
        return *o->getComponent<T>();
    }

    TestContent content;
    testing_support::TempDir data;

private:
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<eng::LogCapture> log_;
};

std::vector<std::string> readLines(const std::filesystem::path& file);

// Puts a sink in place of a service's files for the life of the object.
class ScopedSink {
public:
    ScopedSink(bw::AnalyticsService service, std::shared_ptr<bw::AnalyticsSink> sink);
    ~ScopedSink();
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    bw::AnalyticsService service_;
};

}  // namespace game_test
