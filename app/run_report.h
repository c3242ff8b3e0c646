#pragma once
// The JSON report of a run (--report FILE): how bots, tests and designers see what a run did.
//   scene, frames, game_time (seconds of scaled time),
//   hero {health, max_health, died} (null in a scene without a hero),
//   enemies {alive, killed, spawned}, damage {to_hero, to_enemies}, hits_on_hero {sword, arrow},
//   attacks {base, rage, auto, throw} (attacks the hero began, by kind),
//   spells {picked, thrown}, each {kind label: count} (the data's content path for a kind
//   without a label), kills {sword, area, spell} (by the blow that killed; a kill by anything
//   else is only in enemies.killed),
//   levels: one entry per level played in the run, in order, from the world's facts
//   (game/core/game_facts.h): {scene, level (the displayed number), outcome, waves {total,
//   generated, destroyed}, time (game seconds from its start to the next level's, or to the
//   run's end), abilities (the labels picked, in order), fell_to (what dealt the hero's first
//   fatal blow in the level, only when he fell: "arrow", "enemy_sword", "arena" ...), and in the
//   tutorial lesson (the last lesson it reached: "Move", "AvtoAttack", "BaseAttack", "Throw",
//   "Win")}. The outcome is "finished" or "game_over" by whichever came first, "skipped" for a
//   completed tutorial that passed on at once, "running" for the level the run ended in, and
//   "left" for one left without any of these (a restart button).
// The counts before levels are those of the scene running when the run ends (game/core/run_stats.h).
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
    // The report's levels, from the world's facts.
    nlohmann::ordered_json levels() const;

private:
    eng::World& world_;
    unsigned long long frames_ = 0;
};

}  // namespace app
