#pragma once
// One record of the game's facts per World: who was spawned, damaged (how much, by what), died
// or was removed; which wave started or was destroyed; which level started, finished or failed.
// The code that knows a fact publishes it at once; the run report, the bot, the HUD and the
// balance tools read the record or listen to Published. The record lasts for the World's whole
// run, across scene loads, so a run of several levels can be told level by level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/module.h"
#include "engine/event/event.h"
#include "game/core/damage_cause.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace bw {

enum class FactKind {
    Spawned,        // subject came into play: its first enable in the scene (placed active, shown
                    // by its group, cloned)
    Damaged,        // a blow of `cause` landed on the living subject and took `amount` health
                    // (the whole blow for an enemy, overkill included; what resist let through for
                    // the hero, 0 under full resist)
    Died,           // subject died, once per death, by the killing blow's `cause`; published
                    // before the subject's own Died listeners run
    Removed,        // subject left play alive (destroyed, unloaded); a dead body's going is no fact
    WaveStarted,    // wave `index` (from 0) was generated
    WaveDestroyed,  // wave `index` (from 0) was destroyed
    LevelStarted,   // the level scene `name` (displayed number `index`) began
    LevelFinished,  // ... its last wave was destroyed and the finish began
    LevelFailed,    // ... the hero fell
    AbilityPicked,  // the ability `name` (its label) was given to the hero
    LessonReached,  // the tutorial's lesson `name` began
    LevelSkipped,   // ... the level passed on at once (a completed tutorial)
};

struct GameFact {
    FactKind kind = FactKind::Spawned;
    double time = 0.0;          // scaled game seconds since the World began
    eng::HandleId subject;      // the object concerned; null for waves and levels
    bool hero = false;          // the subject is the hero
    float amount = 0.f;         // health lost (Damaged)
    DamageCause cause = DamageCause::Unknown;  // what dealt it (Damaged, Died)
    int index = -1;             // wave index, or displayed level number
    int count = 0;              // the level's number of waves (wave facts)
    std::string name;           // level scene name; a spawned subject's object name
};

class GameFacts : public eng::Module {
public:
    // Stamps the fact with the game time, appends it and raises Published.
    void Publish(GameFact fact);
    const std::vector<GameFact>& Facts() const { return _facts; }
    eng::Event<const GameFact&> Published;

private:
    std::vector<GameFact> _facts;
};

// The world's record. Every World has it; a missing one is a programming error.
GameFacts& FactsOf(eng::World& world);

// Shorthands for the common facts.
void PublishSpawned(eng::World& world, const eng::Object& subject, bool hero);
void PublishDamaged(eng::World& world, const eng::Object& subject, bool hero, float amount, DamageCause cause);
void PublishDied(eng::World& world, const eng::Object& subject, bool hero, DamageCause cause);
void PublishRemoved(eng::World& world, const eng::Object& subject, bool hero);

}  // namespace bw
