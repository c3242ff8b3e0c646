#pragma once
// Test fixtures: a World with its own temporary data folder, the log captured, and helpers to run
// frames at the headless frame time.
#include <filesystem>
#include <string>
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to the file at `relative` inside the folder, making its folders.
    void write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

struct TestWorld {
    explicit TestWorld(uint64_t seed = 1, std::filesystem::path contentDir = {});
    eng::World& operator*() { return *world; }
    eng::World* operator->() { return world.get(); }
    eng::Scene& scene(const char* name = "test") { return world->createScene(name); }
    void frames(int n, float dt = 1.f / 60.f);
    const std::vector<std::string>& logLines() const { return log->lines(); }

    TempDir data;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::LogCapture> log;
};

}  // namespace testing_support
