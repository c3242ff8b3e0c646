/*
 * Gathers the figures of a run by listening to game events. When the scene has registered new
 * components, a scan finds the hero, his attack and spell parts, the enemies and their swords, and
 * adds handlers to each of them once. Each handler captures the current generation, and Reset
 * raises that number, so handlers from an earlier run stop counting. Damage is the drop between
 * the last health seen and the present one. A hit on the hero counts as a sword's or an arrow's
 * depending on whether a sword's event claims it.
 */
#include "game/core/run_stats.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_sword_hitter.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"

namespace bw {

// Before physics (100), so clones made since the last step are followed before its triggers run.
BW_REGISTER_MODULE(RunStats, 90);

namespace {

// The index fills the upper 32 bits and the generation the lower ones, so the same index with a
// new generation is a new key: index 2 with generation 3 gives 0x200000003.
std::uint64_t KeyOf(const eng::Component& component) {
    const eng::HandleId id = component.handle();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

void RunStats::Reset() {
    // Handlers are not taken off their events here; they compare their captured number with this
    // one and do nothing. Without that, an old enemy handler would use its index on the cleared
    // list.
    ++_generation;
    _followed.clear();
    // All bits set stands for a count no scene reaches, so the next scan is not skipped as up to
    // date.
    _scannedRegistrations = ~std::uint64_t{0};
    _hero = {};
    _heroHealth = _heroMaxHealth = 0.f;
    _heroAlive = false;
    _heroDeaths = 0;
    _enemies.clear();
    _enemiesKilled = 0;
    _damageToHero = _damageToEnemies = 0.f;
    _swordHits = _arrowHits = 0;
    _unclaimedHit = false;
    _attacks = {};
    _spellsPicked.clear();
    _spellsThrown.clear();
    _kills = {};
}

void RunStats::onSceneLoading(eng::Scene&) { Reset(); }

void RunStats::onSceneLoaded(eng::Scene& scene) { Scan(scene); }

void RunStats::preUpdate() { Refresh(); }

void RunStats::fixedStep(float) { Refresh(); }

void RunStats::Refresh() {
    if (eng::Scene* scene = world().activeScene()) Scan(*scene);
    // Kept so that HeroPosition can still answer, with the last refreshed place, once the hero is
    // gone.
    if (const Player* hero = _hero.get()) _heroPosition = hero->transform().position();
}

void RunStats::Scan(eng::Scene& scene) {
    // Nothing new since the last look: every step would otherwise test every component again.
    if (scene.unloading() || scene.componentsRegistered() == _scannedRegistrations) return;
    // Stored before the walk, so a component registered while it runs makes the counts differ and
    // brings another scan.
    _scannedRegistrations = scene.componentsRegistered();
    scene.forEachComponent([this](eng::Component& component) {
        if (component.isDestroying()) return;
        Follow(component);
    });
    // Has to follow the walk, which may have just found the hero. His parts are looked up on his
    // own object, so the same kinds of component elsewhere are not counted.
    FollowHeroParts();
}

void RunStats::Follow(eng::Component& component) {
    Enemy* enemy = dynamic_cast<Enemy*>(&component);
    Player* hero = enemy ? nullptr : dynamic_cast<Player*>(&component);
    EnemySwordHitter* sword = enemy || hero ? nullptr : dynamic_cast<EnemySwordHitter*>(&component);
    if (!enemy && !hero && !sword) return;
    // A rescan meets known components again; insert reports false for them, which keeps their
    // handlers from being added twice and counting double.
    if (!_followed.insert(KeyOf(component)).second) return;
    if (enemy) FollowEnemy(*enemy);
    if (hero) FollowHero(*hero);
    if (sword) FollowSword(*sword);
}

// The hero ---------------------------------------------------------------------------------------

void RunStats::FollowHero(Player& hero) {
    if (_hero) return;  // one hero per run; a second Player is not him
    _hero = &hero;
    _heroHealth = hero.CurrentHealth();
    _heroMaxHealth = hero.MaxHealth();
    _heroAlive = _heroHealth > 0.f;
    const std::uint64_t generation = _generation;
    hero.HealthChanged.add(
        [this, generation](float) {
            if (generation == _generation) OnHeroHealthChanged();
        },
        &hero);
    hero.Died.add(
        [this, generation](glm::vec3) {
            if (generation == _generation) OnHeroDied();
        },
        &hero);
}

void RunStats::OnHeroHealthChanged() {
    const Player* hero = _hero.get();
    if (!hero) return;
    // A fall from 100 to 70 gives 30 lost, while healing gives a negative number and only updates
    // the stored health.
    const float lost = _heroHealth - hero->CurrentHealth();
    _heroHealth = hero->CurrentHealth();
    _heroMaxHealth = hero->MaxHealth();
    if (lost > 0.f) {
        // Closes the previous hit before this one opens: if no sword claimed it, it becomes an
        // arrow hit now. Two losses in a row with no sword event leave one arrow counted and the
        // second hit still unclaimed.
        SettleHit();
        _damageToHero += lost;
        _unclaimedHit = true;  // a sword claims it at once, or it was an arrow
    }
    // Health above zero after a death arms the count again; until then a repeated Died is ignored.
    if (_heroHealth > 0.f) _heroAlive = true;
}

void RunStats::OnHeroDied() {
    if (!_heroAlive) return;
    _heroAlive = false;
    ++_heroDeaths;
}

void RunStats::FollowSword(EnemySwordHitter& sword) {
    const std::uint64_t generation = _generation;
    sword.TargetHited.add(
        [this, generation] {
            if (generation == _generation) OnSwordHit();
        },
        &sword);
}

void RunStats::OnSwordHit() {
    ++_swordHits;
    // The sword's event comes after the health loss it caused, so clearing the flag keeps that hit
    // out of the arrow count.
    _unclaimedHit = false;
}

void RunStats::SettleHit() {
    if (_unclaimedHit) ++_arrowHits;
    _unclaimedHit = false;
}

bool RunStats::HasHero() const { return static_cast<bool>(_hero); }

float RunStats::HeroHealth() const {
    // While the hero exists his live value is used; afterwards the last one heard stands in.
    if (const Player* hero = _hero.get()) return hero->CurrentHealth();
    return _heroHealth;
}

glm::vec3 RunStats::HeroPosition() const {
    if (const Player* hero = _hero.get()) return hero->transform().position();
    return _heroPosition;
}

float RunStats::HeroMaxHealth() const {
    if (const Player* hero = _hero.get()) return hero->MaxHealth();
    return _heroMaxHealth;
}

void RunStats::FollowHeroParts() {
    Player* hero = _hero.get();
    if (!hero || hero->isDestroying()) return;
    eng::Object& body = hero->object();
    auto firstTime = [this](eng::Component* part) {
        // The insertion comes last, so a null or dying part is not marked as followed.
        return part && !part->isDestroying() && _followed.insert(KeyOf(*part)).second;
    };
    if (auto* attacker = body.getComponent<PlayerAttacker>(); firstTime(attacker)) FollowAttacker(*attacker);
    if (auto* holder = body.getComponent<SpellHolder>(); firstTime(holder)) FollowHolder(*holder);
    if (auto* thrower = body.getComponent<SpellThrower>(); firstTime(thrower)) FollowThrower(*thrower);
}

void RunStats::FollowAttacker(PlayerAttacker& attacker) {
    const std::uint64_t generation = _generation;
    attacker.AttackBegan.add(
        [this, generation](PlayerAttackState kind) {
            const auto index = static_cast<size_t>(kind);
            // A kind outside the table is dropped instead of being written past its end.
            if (generation == _generation && index < _attacks.size()) ++_attacks[index];
        },
        &attacker);
}

void RunStats::FollowHolder(SpellHolder& holder) {
    const std::uint64_t generation = _generation;
    eng::Ref<SpellHolder> ref = &holder;
    // A pick-up appends its orb before it announces it: the newest held orb is the one picked.
    holder.SpellsCountChanged.add(
        [this, generation, ref] {
            const SpellHolder* h = ref.get();
            if (generation != _generation || !h) return;
            const std::vector<const SpellData*> held = h->SpellsDatas();
            if (!held.empty()) ++_spellsPicked[SpellKindName(held.back())];
        },
        &holder);
}

void RunStats::FollowThrower(SpellThrower& thrower) {
    const std::uint64_t generation = _generation;
    thrower.SpellThrown.add(
        [this, generation](SpellCaster* orb) {
            // A null orb is still counted, under "unknown".
            if (generation == _generation) ++_spellsThrown[SpellKindName(orb ? orb->SpeelData().get() : nullptr)];
        },
        &thrower);
}

// The name is the key of both spell tallies. The label wins, then the asset path, so kinds without
// a label stay apart by path.
std::string RunStats::SpellKindName(const SpellData* kind) {
    if (!kind) return "unknown";
    if (!kind->Label().empty()) return kind->Label();
    return kind->assetPath().empty() ? "unknown" : kind->assetPath();
}

// Enemies ---------------------------------------------------------------------------------------

void RunStats::FollowEnemy(Enemy& enemy) {
    // The handlers keep an index because push_back may move the entries and leave a pointer
    // dangling. It stays right since entries are only appended until Reset clears the list.
    const size_t index = _enemies.size();
    TrackedEnemy tracked;
    tracked.enemy = &enemy;
    tracked.lastHealth = enemy.Health();
    // An enemy only has no health left once it has died (possible for a clone killed within the
    // step it was made in).
    tracked.died = !(enemy.Health() > 0.f);
    // The cause of such a death is not known here, so _kills is left alone and its sum can be
    // lower than _enemiesKilled.
    if (tracked.died) ++_enemiesKilled;
    _enemies.push_back(tracked);
    const std::uint64_t generation = _generation;
    enemy.HealthChanged.add(
        [this, generation, index](float) {
            if (generation == _generation) OnEnemyHealthChanged(index);
        },
        &enemy);
    enemy.Died.add(
        [this, generation, index] {
            if (generation == _generation) OnEnemyDied(index);
        },
        &enemy);
}

void RunStats::OnEnemyHealthChanged(size_t index) {
    TrackedEnemy& tracked = _enemies[index];
    const Enemy* enemy = tracked.enemy.get();
    if (!enemy) return;
    const float lost = tracked.lastHealth - enemy->Health();
    tracked.lastHealth = enemy->Health();
    if (lost > 0.f) _damageToEnemies += lost;
}

void RunStats::OnEnemyDied(size_t index) {
    TrackedEnemy& tracked = _enemies[index];
    // Also covers an enemy that was already counted as dead when it was first followed.
    if (tracked.died) return;
    tracked.died = true;
    ++_enemiesKilled;
    // Read inside the handler, while the scope around the damage call is still open; after it
    // closes the cause would be the earlier one.
    ++_kills[static_cast<size_t>(CurrentDamageCause(world()))];
}

int RunStats::EnemiesAlive() const {
    int alive = 0;
    // Entries of destroyed enemies stay in the list to keep the indices valid, so the reference is
    // tested as well as the flag.
    for (const TrackedEnemy& tracked : _enemies)
        if (tracked.enemy && !tracked.died) ++alive;
    return alive;
}

}  // namespace bw
