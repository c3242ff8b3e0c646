/*
 * Sets up what an engine test runs in: a unique folder on disk, and a world that uses it for data.
 * The log capture attaches to the finished world's log, and reverse member destruction drops the
 * capture first and the folder last.
 */
#include "tests/support/test_world.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bladewave-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = tmpl;
}

void TempDir::write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TempDir::~TempDir() {
    // With an error_code, a failed removal is ignored and does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(uint64_t seed, std::filesystem::path contentDir) {
    eng::WorldConfig c;
    c.dataDir = data.path();
    c.contentDir = std::move(contentDir);
    c.seed = seed;
    c.echoLog = false;
    world = std::make_unique<eng::World>(c);
    log = std::make_unique<eng::LogCapture>(world->log());
}

void TestWorld::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world->step(dt);
}

}  // namespace testing_support
