/*
 * Builds the run's tallies from two sources: published facts, which OnFact sorts into the hero's
 * and the enemies', and events on the hero's own parts, which carry his attacks and spells. Facts
 * arrive through one subscription made at the first scene load, while the parts are looked for
 * again at each frame and physics step until all three are followed. The hero's health and place
 * are copied along the way, so the getters can still answer once he is gone.
 */
#include "game/core/run_stats.h"

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/game_facts.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_data.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"

namespace bw {

// Before physics (100), so the hero's parts are followed before a step's triggers run.
BW_REGISTER_MODULE(RunStats, 90);

namespace {

// Packs both halves of the handle into one number, so handles that differ in either half stay
// apart: index 3 with generation 2 gives 0x300000002.
std::uint64_t KeyOf(eng::HandleId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

}  // namespace

void RunStats::Reset() {
    _hasHero = false;
    _hero = {};
    _heroSubject = {};
    _heroHealth = _heroMaxHealth = 0.f;
    _heroPosition = glm::vec3(0.f);
    _heroDeaths = 0;
    _attacker = {};
    _holder = {};
    _thrower = {};
    _enemiesSpawned = _enemiesKilled = 0;
    _enemiesInPlay.clear();
    _damageToHero = _damageToEnemies = 0.f;
    _hitsOnHero = {};
    _attacks = {};
    _spellsPicked.clear();
    _spellsThrown.clear();
    _kills = {};
}

void RunStats::Listen() {
    // Reset leaves this flag alone on purpose: the subscription outlasts scene loads, and a second
    // one would count each fact twice.
    if (_listening) return;
    _listening = true;
    // Both are modules of the same World: the record never outlives this listener's use.
    FactsOf(world()).Published.add([this](const GameFact& fact) { OnFact(fact); });
}

void RunStats::onSceneLoading(eng::Scene&) {
    Listen();
    Reset();
}

void RunStats::preUpdate() { Refresh(); }

void RunStats::fixedStep(float) { Refresh(); }

void RunStats::Refresh() {
    // Notes him first, while the reference still resolves; these copies are what the getters fall
    // back on.
    NoteHero();
    FollowHeroParts();
}

void RunStats::OnFact(const GameFact& fact) {
    switch (fact.kind) {
        case FactKind::Spawned:
        case FactKind::Damaged:
        case FactKind::Died:
        case FactKind::Removed:
            // The fact's own flag picks the side, so a second Player marked as hero is dropped in
            // OnHeroFact and does not count as an enemy.
            if (fact.hero) OnHeroFact(fact);
            else OnEnemyFact(fact);
            break;
        default: break;  // waves and levels are the report's, per level
    }
}

// The hero ---------------------------------------------------------------------------------------

void RunStats::OnHeroFact(const GameFact& fact) {
    // An empty reference means no hero yet or one who is gone, and only then can a Spawned fact
    // name a new one.
    if (fact.kind == FactKind::Spawned && !_hero) {
        // One hero at a time; a second Player is not him.
        auto* body = static_cast<eng::Object*>(eng::objectPool().get(fact.subject));
        if (Player* hero = body ? body->getComponent<Player>() : nullptr) {
            _hasHero = true;
            _hero = hero;
            // Set before the subject test below, so the Spawned fact that names him passes it and
            // his health and place are noted at once.
            _heroSubject = fact.subject;
            FollowHeroParts();
        }
    }
    // The subject is kept after the reference empties, so a late fact about the same hero is still
    // counted until another takes his place.
    if (fact.subject != _heroSubject) return;
    switch (fact.kind) {
        case FactKind::Damaged:
            if (fact.amount > 0.f) _damageToHero += fact.amount;
            // Counted outside the amount test: a blow that costs 0 health adds no damage but is
            // still a hit.
            ++_hitsOnHero[static_cast<size_t>(fact.cause)];
            break;
        case FactKind::Died: ++_heroDeaths; break;
        default: break;
    }
    NoteHero();
}

void RunStats::NoteHero() {
    const Player* hero = _hero.get();
    // Returning here keeps the last noted values instead of clearing them.
    if (!hero) return;
    _heroHealth = hero->CurrentHealth();
    _heroMaxHealth = hero->MaxHealth();
    _heroPosition = hero->transform().position();
}

float RunStats::HeroHealth() const {
    // Reads the living hero directly, so a change since the last Refresh shows at once.
    if (const Player* hero = _hero.get()) return hero->CurrentHealth();
    return _heroHealth;
}

float RunStats::HeroMaxHealth() const {
    if (const Player* hero = _hero.get()) return hero->MaxHealth();
    return _heroMaxHealth;
}

glm::vec3 RunStats::HeroPosition() const {
    if (const Player* hero = _hero.get()) return hero->transform().position();
    return _heroPosition;
}

void RunStats::FollowHeroParts() {
    Player* hero = _hero.get();
    // Stops the search once all three parts are followed; if one of the references empties, the
    // lookups resume and can follow a replacement.
    if (!hero || hero->isDestroying() || (_attacker && _holder && _thrower)) return;
    eng::Object& body = hero->object();
    if (!_attacker)
        if (auto* attacker = body.getComponent<PlayerAttacker>(); attacker && !attacker->isDestroying()) FollowAttacker(*attacker);
    if (!_holder)
        if (auto* holder = body.getComponent<SpellHolder>(); holder && !holder->isDestroying()) FollowHolder(*holder);
    if (!_thrower)
        if (auto* thrower = body.getComponent<SpellThrower>(); thrower && !thrower->isDestroying()) FollowThrower(*thrower);
}

void RunStats::FollowAttacker(PlayerAttacker& attacker) {
    // Setting the reference is what keeps the next Refresh from subscribing to the same attacker
    // again.
    _attacker = &attacker;
    attacker.AttackBegan.add(
        [this](PlayerAttackState kind) {
            // A kind beyond the five counters is ignored instead of writing past the array.
            if (const auto index = static_cast<size_t>(kind); index < _attacks.size()) ++_attacks[index];
        },
        &attacker);
}

void RunStats::FollowHolder(SpellHolder& holder) {
    _holder = &holder;
    // The listener holds a reference it can test, not the bare holder, and counts nothing when
    // that is empty.
    eng::Ref<SpellHolder> ref = &holder;
    // A pick-up appends its orb before it announces it: the newest held orb is the one picked.
    holder.SpellsCountChanged.add(
        [this, ref] {
            const SpellHolder* h = ref.get();
            if (!h) return;
            const std::vector<const SpellData*> held = h->SpellsDatas();
            if (!held.empty()) ++_spellsPicked[SpellKindName(held.back())];
        },
        &holder);
}

void RunStats::FollowThrower(SpellThrower& thrower) {
    _thrower = &thrower;
    thrower.SpellThrown.add(
        [this](SpellCaster* orb) { ++_spellsThrown[SpellKindName(orb ? orb->SpeelData().get() : nullptr)]; }, &thrower);
}

std::string RunStats::SpellKindName(const SpellData* kind) {
    if (!kind) return "unknown";
    if (!kind->Label().empty()) return kind->Label();
    return kind->assetPath().empty() ? "unknown" : kind->assetPath();
}

// Enemies ---------------------------------------------------------------------------------------

void RunStats::OnEnemyFact(const GameFact& fact) {
    switch (fact.kind) {
        case FactKind::Spawned:
            ++_enemiesSpawned;
            // The count of spawns only grows until Reset, while this set shrinks as enemies die or
            // are removed.
            _enemiesInPlay.insert(KeyOf(fact.subject));
            break;
        case FactKind::Damaged:
            if (fact.amount > 0.f) _damageToEnemies += fact.amount;
            break;
        case FactKind::Died:
            ++_enemiesKilled;
            ++_kills[static_cast<size_t>(fact.cause)];
            _enemiesInPlay.erase(KeyOf(fact.subject));
            break;
        // Erasing a key that is no longer there does nothing, so a Removed after a Died is
        // harmless. With three spawned, one killed and then removed, and one removed alive, the
        // tallies read 3 spawned, 1 killed and 1 alive.
        case FactKind::Removed: _enemiesInPlay.erase(KeyOf(fact.subject)); break;
        default: break;
    }
}

}  // namespace bw
