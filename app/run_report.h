#pragma once
// The JSON report of a run (--report FILE): how bots, tests and designers see what a run did.
//   scene, frames, game_time (seconds of scaled time),
//   hero {health, max_health, died} (null in a scene without a hero),
//   enemies {alive, killed, spawned}, damage {to_hero, to_enemies}, hits_on_hero {sword, arrow},
//   attacks {base, rage, auto, throw} (attacks the hero began, by kind),
//   spells {picked, thrown}, each {kind label: count} (the data's content path for a kind
//   without a label), kills {sword, area, spell} (by the blow that killed; a kill by anything
//   else is only in enemies.killed).
// The counts are those of the scene running when the run ends (game/core/run_stats.h).
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace app {

class RunReport {
public:
    explicit RunReport(eng::World& world) : world_(world) {}
    void frame() { ++frames_; }
    // Throws std::runtime_error when the file cannot be written.
    void write(const std::string& path) const;
    nlohmann::ordered_json build() const;

private:
    eng::World& world_;
    unsigned long long frames_ = 0;
};

}  // namespace app
