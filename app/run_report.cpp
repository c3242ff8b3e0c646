/*
 * Gathers what a run did into ordered JSON and writes it to a file. The scene-wide figures are
 * read from the world's RunStats at the moment of the call, while the list of levels is rebuilt by
 * replaying the world's GameFacts from the start. Nothing is cached except the frame count, which
 * the frame loop raises through frame() after each step. The world must therefore outlive the
 * report and still hold its scene and modules when the report is built.
 */
#include "app/run_report.h"

#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/core/game_facts.h"
#include "game/core/run_stats.h"

namespace app {

namespace {

// Centimetres are plenty for a report, and keep it readable.
nlohmann::ordered_json position(glm::vec3 p) {
    // + 0.0 turns a rounded -0 into 0.
    auto cm = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0 + 0.0; };
    // Rounds to two decimals: 1.23456 becomes 1.23, and -0.001 becomes 0.
    return {cm(p.x), cm(p.y), cm(p.z)};
}

}  // namespace

// The ordered JSON type keeps keys in the order they are assigned here, so moving an assignment
// moves the key in the output.
nlohmann::ordered_json RunReport::build() const {
    nlohmann::ordered_json r;
    r["scene"] = world_.activeScene() ? world_.activeScene()->name() : "";
    r["frames"] = frames_;
    r["game_time"] = world_.time().time();
    const bw::RunStats* stats = world_.module<bw::RunStats>();
    // Without RunStats the report holds just the scene, frames, game time and levels; the other
    // keys are absent, not zero.
    if (!stats) {
        r["levels"] = levels();
        return r;
    }
    if (stats->HasHero())
        r["hero"] = {{"health", stats->HeroHealth()},
                     {"max_health", stats->HeroMaxHealth()},
                     {"died", stats->HeroDeaths()},
                     {"position", position(stats->HeroPosition())}};
    else
        r["hero"] = nullptr;  // a scene without a hero
    r["enemies"] = {{"alive", stats->EnemiesAlive()},
                    {"killed", stats->EnemiesKilled()},
                    {"spawned", stats->EnemiesSpawned()}};
    r["damage"] = {{"to_hero", stats->DamageToHero()}, {"to_enemies", stats->DamageToEnemies()}};
    r["hits_on_hero"] = {{"sword", stats->SwordHitsOnHero()}, {"arrow", stats->ArrowHitsOnHero()}};
    using Attack = bw::PlayerAttackState;
    r["attacks"] = {{"base", stats->AttacksBegun(Attack::BaseAttack)},
                    {"rage", stats->AttacksBegun(Attack::RageAttack)},
                    {"auto", stats->AttacksBegun(Attack::AutoAttack)},
                    {"throw", stats->AttacksBegun(Attack::SpellThrow)}};
    auto byKind = [](const std::map<std::string, int>& counts) {
        // Started as an explicit object so that an empty map comes out as {} and not as null.
        nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
        for (const auto& [kind, n] : counts) kinds[kind] = n;
        return kinds;
    };
    r["spells"] = {{"picked", byKind(stats->SpellsPicked())}, {"thrown", byKind(stats->SpellsThrown())}};
    using Cause = bw::DamageCause;
    r["kills"] = {{"sword", stats->KillsBy(Cause::Sword)},
                  {"area", stats->KillsBy(Cause::Area)},
                  {"spell", stats->KillsBy(Cause::Spell)}};
    r["levels"] = levels();
    return r;
}

// Replays the facts in order, with the last list entry as the current level. A null outcome marks
// a level whose ending has not been seen yet; close() replaces it when the level is left or the
// run ends.
nlohmann::ordered_json RunReport::levels() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const auto* facts = world_.module<bw::GameFacts>();
    if (!facts) return list;
    double startedAt = 0.0;
    // Ends the current level, if there is one: its time becomes endedAt minus startedAt, and the
    // given outcome applies only if no fact has set one. A level begun at 2 s and followed by
    // another at 50 s gets 48.
    auto close = [&](double endedAt, const char* outcomeIfOpen) {
        if (list.empty()) return;
        nlohmann::ordered_json& level = list.back();
        level["time"] = endedAt - startedAt;
        if (level["outcome"].is_null()) level["outcome"] = outcomeIfOpen;
    };
    for (const bw::GameFact& fact : facts->Facts()) {
        if (fact.kind == bw::FactKind::LevelStarted) {
            // Must come before startedAt changes, or the previous level's time would be measured
            // from the new start and come out as 0.
            close(fact.time, "left");
            startedAt = fact.time;
            list.push_back({{"scene", fact.name},
                            {"level", fact.index},
                            {"outcome", nullptr},
                            {"waves", {{"total", 0}, {"generated", 0}, {"destroyed", 0}}},
                            {"time", 0.0},
                            {"abilities", nlohmann::ordered_json::array()}});
            continue;
        }
        if (list.empty()) continue;  // before the first level (a sandbox scene)
        nlohmann::ordered_json& level = list.back();
        switch (fact.kind) {
            case bw::FactKind::LevelFinished:
                // The null test lets the first ending stand: a failure after a finish leaves
                // "finished" in place.
                if (level["outcome"].is_null()) level["outcome"] = "finished";
                break;
            case bw::FactKind::LevelFailed:
                if (level["outcome"].is_null()) level["outcome"] = "game_over";
                break;
            case bw::FactKind::WaveStarted:
                // The total is taken from the latest wave fact, whereas generated and destroyed
                // are counted one fact at a time.
                level["waves"]["total"] = fact.count;
                level["waves"]["generated"] = level["waves"]["generated"].get<int>() + 1;
                break;
            case bw::FactKind::WaveDestroyed:
                level["waves"]["total"] = fact.count;
                level["waves"]["destroyed"] = level["waves"]["destroyed"].get<int>() + 1;
                break;
            case bw::FactKind::AbilityPicked: level["abilities"].push_back(fact.name); break;
            case bw::FactKind::Died:
                // Only the hero's first death in the level is kept; deaths of others are passed
                // over.
                if (fact.hero && !level.contains("fell_to")) level["fell_to"] = bw::DamageCauseName(fact.cause);
                break;
            // Overwritten each time, so the last lesson reached remains.
            case bw::FactKind::LessonReached: level["lesson"] = fact.name; break;
            case bw::FactKind::LevelSkipped:
                if (level["outcome"].is_null()) level["outcome"] = "skipped";
                break;
            default: break;
        }
    }
    // The last level has no following start to close it, so the current game time serves as its
    // end.
    close(world_.time().time(), "running");
    return list;
}

void RunReport::write(const std::string& path) const {
    // An earlier report at the same path is replaced, not appended to.
    std::ofstream out(path, std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the report " + path);
    out << build().dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write the report " + path);
}

}  // namespace app
