/*
 * Builds a small game project in a temporary folder, runs it in a World stepped by hand, and reads
 * back what it logged, saved and sent to analytics. The constructor writes the content, start()
 * creates the World and its log capture, and the other calls act on that pair, so start() or
 * boot() must come first. Each start replaces the World but keeps the data folder, which is how
 * the save record and the event files carry over from run to run.
 */
#include "tests/game_core/game_harness.h"

#include <ctime>
#include <fstream>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/settings/settings_store.h"

namespace game_test {

Clock::time_point localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm f{};
    // The C structure counts years from 1900 and months from 0, so March 2026 is stored as 126 and
    // 2.
    f.tm_year = year - 1900;
    f.tm_mon = month - 1;
    f.tm_mday = day;
    f.tm_hour = hour;
    f.tm_min = minute;
    f.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies; a fixed 0 or 1 could
    // shift the result by an hour for part of the year.
    f.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&f));
}

// A file that does not exist gives an empty list, so events can be read before the first one is
// written.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TestContent::TestContent() {
    write("data/analytics/named_event_reporter.json", R"({"type": "NamedEventReporter"})");
    write("data/analytics/progression_event_reporter.json", R"({"type": "ProgressionEventReporter"})");
}

// Creates the folders on the way and replaces an existing file, so a test can override a scene the
// harness has already written. Binary mode keeps line ends as given.
void TestContent::write(const std::string& relative, const std::string& text) const {
    auto file = dir() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// With the boot scene first, level i has build index i: three levels make four scenes, 0 to 3.
// Only the list is written here; the scene files must be written separately.
void TestContent::writeProject(int levels, const std::vector<std::string>& namedScenes) const {
    nlohmann::json project;
    project["scenes"] = nlohmann::json::array({"scenes/boot.json"});
    for (int i = 1; i <= levels; ++i) project["scenes"].push_back("scenes/level" + std::to_string(i) + ".json");
    project["namedScenes"] = nlohmann::json::object();
    for (auto& n : namedScenes) project["namedScenes"][n] = "scenes/" + n + ".json";
    write("project.json", project.dump());
}

static const char* kAdapters = R"("_namedEventReporter": "data/analytics/named_event_reporter.json",
                                  "_progressionEventReporter": "data/analytics/progression_event_reporter.json")";

// The references use the object's own name, because all the components sit on one object.
void TestContent::writeBootScene(bool removeDataOnStart) const {
    write("scenes/boot.json", std::string(R"({"objects": [{"name": "Boot", "components": [
        {"type": "Data"},
        {"type": "AnalyticManager", )") + kAdapters + R"(},
        {"type": "ScreensaverSceneManager", "_isRemoveDataOnStart": )" +
                                  (removeDataOnStart ? "true" : "false") + R"(, "_analytic": "Boot", "_data": "Boot"}]}]})");
}

// ArenaLoader1 points at build index 3, which exists only in a project of at least three levels,
// the harness default.
void TestContent::writeLevelScene(int index) const {
    write("scenes/level" + std::to_string(index) + ".json", std::string(R"({"objects": [{"name": "Level", "components": [
        {"type": "Data"},
        {"type": "AnalyticManager", )") + kAdapters + R"(},
        {"type": "GameSceneManager", "_analytic": "Level", "_data": "Level"},
        {"type": "ArenaLoader1", "_sceneIndex": 3},
        {"type": "ReloadButton"}]}]})");
}

GameHarness::GameHarness(int levels, bool removeDataOnStart) {
    content.writeProject(levels);
    content.writeBootScene(removeDataOnStart);
    for (int i = 1; i <= levels; ++i) content.writeLevelScene(i);
}

// The capture is attached to the World's log, so it has to go before the World does.
GameHarness::~GameHarness() {
    log_.reset();
    world_.reset();
}

// The previous run is torn down completely before the next World opens the same data folder.
eng::World& GameHarness::start(Clock::time_point now) {
    log_.reset();
    world_.reset();
    eng::WorldConfig c;
    c.dataDir = data.path();
    c.contentDir = content.dir();
    c.echoLog = false;
    world_ = std::make_unique<eng::World>(c);
    log_ = std::make_unique<eng::LogCapture>(world_->log());
    // The clock is pinned before a scene can load, so the first date the game reads is already the
    // fixed one.
    world_->clock().setFixed(now);
    return *world_;
}

eng::World& GameHarness::boot(Clock::time_point now) {
    start(now);
    world_->loadSceneNow(0);
    return *world_;
}

void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i) world_->step(1.f / 60.f);
}

// The World object stays alive after the shutdown, so the record, the log and the error count can
// still be read.
void GameHarness::quit() { world_->shutdown(); }

bool GameHarness::logged(const std::string& line) const { return log_->contains(line); }

bool GameHarness::loggedContaining(const std::string& fragment) const { return loggedContainingAll({fragment}); }

// The fragments may come in any order but must all be found in a single line; matches spread over
// several lines do not count.
bool GameHarness::loggedContainingAll(const std::vector<std::string>& fragments) const {
    for (auto& line : log_->lines()) {
        bool all = true;
        for (auto& f : fragments) all = all && line.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

std::string GameHarness::recordText() { return world_->settings().getString("Quorvalendium"); }

// The ordered type keeps members as stored. Parsing throws when the stored text is empty or not
// JSON.
nlohmann::ordered_json GameHarness::record() { return nlohmann::ordered_json::parse(recordText()); }

void GameHarness::storeRecord(const std::string& text) { world_->settings().setString("Quorvalendium", text); }

std::vector<std::string> GameHarness::namedEvents() const {
    return readLines(bw::AnalyticsSinks::DefaultFile(bw::AnalyticsService::NamedEvents, data.path()));
}

std::vector<std::string> GameHarness::progressionEvents() const {
    return readLines(bw::AnalyticsSinks::DefaultFile(bw::AnalyticsService::ProgressionEvents, data.path()));
}

ScopedSink::ScopedSink(bw::AnalyticsService service, std::shared_ptr<bw::AnalyticsSink> sink) : service_(service) {
    bw::AnalyticsSinks::Install(service, std::move(sink));
}

// Null is installed instead of the sink that was there before, so two scopes for one service
// cannot be nested.
ScopedSink::~ScopedSink() { bw::AnalyticsSinks::Install(service_, nullptr); }

}  // namespace game_test
