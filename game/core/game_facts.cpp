/*
 * Appends each published fact to a list that is never trimmed here, then raises Published. The
 * shorthands build their facts through a common helper that stores the subject's handle and name,
 * so the record keeps no pointer to the object.
 */
#include "game/core/game_facts.h"

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace bw {

BW_REGISTER_MODULE(GameFacts, 90);

void GameFacts::Publish(GameFact fact) {
    // Overwrites a time the caller may have set.
    fact.time = world().time().time();
    // Appended before the event is raised, so a listener that reads Facts() finds this fact
    // already last.
    _facts.push_back(fact);
    Published.raise(_facts.back());
}

GameFacts& FactsOf(eng::World& world) {
    auto* facts = world.module<GameFacts>();
    if (!facts) throw std::logic_error("the world has no GameFacts module");
    return *facts;
}

namespace {
// Fields not set here keep their defaults, so spawned and removed facts carry amount 0 and an
// Unknown cause.
GameFact About(const eng::Object& subject, FactKind kind, bool hero) {
    GameFact f;
    f.kind = kind;
    f.subject = subject.handle();
    f.hero = hero;
    f.name = subject.name();
    return f;
}
}  // namespace

void PublishSpawned(eng::World& world, const eng::Object& subject, bool hero) {
    FactsOf(world).Publish(About(subject, FactKind::Spawned, hero));
}

void PublishDamaged(eng::World& world, const eng::Object& subject, bool hero, float amount, DamageCause cause) {
    GameFact f = About(subject, FactKind::Damaged, hero);
    f.amount = amount;
    f.cause = cause;
    FactsOf(world).Publish(f);
}

void PublishDied(eng::World& world, const eng::Object& subject, bool hero, DamageCause cause) {
    GameFact f = About(subject, FactKind::Died, hero);
    f.cause = cause;
    FactsOf(world).Publish(f);
}

void PublishRemoved(eng::World& world, const eng::Object& subject, bool hero) {
    FactsOf(world).Publish(About(subject, FactKind::Removed, hero));
}

}  // namespace bw
