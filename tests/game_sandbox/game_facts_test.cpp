// The facts the hero and the enemies publish about themselves: coming into play, every blow with
// the health it took and its cause, each death once, leaving play alive; the order against what
// their listeners publish; and the same record from two runs of the sandbox with one seed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/core/game_facts.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/stats.h"
#include "tests/game_sandbox/arena_fixture.h"
#include "tests/game_support/journal.h"
#include "tests/support/test_world.h"

namespace {

using bw::DamageCause;
using bw::FactKind;
using game_testing::Journal;
using sandbox_test::ArenaTest;
using sandbox_test::kSwordEnemy;

const char* KindName(FactKind kind) {
    switch (kind) {
        case FactKind::Spawned: return "Spawned";
        case FactKind::Damaged: return "Damaged";
        case FactKind::Died: return "Died";
        case FactKind::Removed: return "Removed";
        case FactKind::WaveStarted: return "WaveStarted";
        case FactKind::WaveDestroyed: return "WaveDestroyed";
        case FactKind::LevelStarted: return "LevelStarted";
        case FactKind::LevelFinished: return "LevelFinished";
        case FactKind::LevelFailed: return "LevelFailed";
        case FactKind::AbilityPicked: return "AbilityPicked";
        case FactKind::LessonReached: return "LessonReached";
        case FactKind::LevelSkipped: return "LevelSkipped";
    }
    return "?";
}

// "Damaged Name 15 sword": the kind, the subject's name, and the amount and cause where they
// belong to the kind.
std::string Line(const bw::GameFact& f) {
    std::string line = std::string(KindName(f.kind)) + " " + f.name;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", static_cast<double>(f.amount));
    if (f.kind == FactKind::Damaged) line += std::string(" ") + amount;
    if (f.kind == FactKind::Damaged || f.kind == FactKind::Died) line += std::string(" ") + bw::DamageCauseName(f.cause);
    return line;
}

class GameFactsTest : public ArenaTest {
protected:
    // The facts published since the last call, one line each.
    Journal published() {
        const auto& facts = bw::FactsOf(**tw).Facts();
        Journal lines;
        for (; _read < facts.size(); ++_read) lines.push_back(Line(facts[_read]));
        return lines;
    }
    void hit(bw::IDamageable& target, float damage, DamageCause cause) {
        bool isDie = false;
        target.TryTakeDamage(damage, {0.f, 0.f, 0.f}, isDie, false, cause);
    }
    bw::Enemy& enemyNamed(const std::string& name, glm::vec3 at) {
        bw::Enemy& e = spawnEnemy(kSwordEnemy, at, 0.f, nullptr);
        e.object().setName(name);
        return e;
    }

private:
    size_t _read = 0;
};

TEST_F(GameFactsTest, AnEnemyComesIntoPlayTakesBlowsDiesOnceAndIsRemovedOnlyWhileAlive) {
    bw::Enemy& first = spawnEnemy(kSwordEnemy, {3.f, 0.f, 0.f}, 0.f, nullptr);
    EXPECT_EQ(published(), Journal({"Spawned SwordEnemy"})) << "in play as soon as it is cloned";
    first.object().setName("First");
    // One a group holds back: made under a hidden parent, it is not in play yet.
    eng::Object* group = scene->createObject("Group");
    group->setActive(false);
    auto source = (*tw)->content().loadTemplate(kSwordEnemy);
    scene->instantiate(*source->root, {-3.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f), group)->setName("Held");
    bw::Enemy& kept = enemyNamed("Kept", {0.f, 0.f, 3.f});
    tw->frames(1);
    published();

    hit(first, 15.f, DamageCause::Sword);
    hit(first, 30.f, DamageCause::Area);  // 40 health: an overkill counts whole
    hit(first, 30.f, DamageCause::Spell);  // dead: nothing
    EXPECT_EQ(published(), Journal({"Damaged First 15 sword", "Damaged First 30 area", "Died First area"}));

    first.object().destroy();
    group->setActive(true);  // the group shows it: it comes into play now
    group->setActive(false);
    group->setActive(true);
    kept.object().destroy();
    tw->frames(1);
    EXPECT_EQ(published(), Journal({"Spawned Held", "Removed Kept"}))
        << "shown once is spawned once; a dead body's going is no fact";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(GameFactsTest, TheHeroPublishesTheHealthEachBlowTookAndEachFallOnce) {
    bw::Player& hero = spawnHero();
    tw->frames(1);
    EXPECT_EQ(published(), Journal({"Spawned Hero"}));
    const float resist = hero.GetStatByLabel(bw::Stats::Resist)->Value();
    hero.GetStatByLabel(bw::Stats::Resist)->Increase(20.f - resist);

    hit(hero, 10.f, DamageCause::EnemySword);  // 8 of it gets through
    hit(hero, 200.f, DamageCause::Arrow);      // down
    hit(hero, 10.f, DamageCause::EnemySword);  // a blow on the body
    hero.RestoreHealth(500.f);
    hit(hero, 200.f, DamageCause::Arena);  // up again, and down again
    EXPECT_EQ(published(), Journal({"Damaged Hero 8 enemy_sword", "Damaged Hero 160 arrow", "Died Hero arrow",
                                    "Damaged Hero 8 enemy_sword", "Damaged Hero 160 arena", "Died Hero arena"}));

    hero.object().destroy();
    bw::Player& second = spawnHero({5.f, 0.f, 0.f});
    second.object().setName("Second");
    tw->frames(1);
    second.object().destroy();
    tw->frames(1);
    EXPECT_EQ(published(), Journal({"Spawned Hero", "Removed Second"})) << "a fallen hero's going is no fact";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(GameFactsTest, UnloadingTheSceneRemovesWhoeverIsStillInPlay) {
    spawnHero();
    bw::Enemy& dead = enemyNamed("Dead", {3.f, 0.f, 0.f});
    enemyNamed("Alive", {-3.f, 0.f, 0.f});
    tw->frames(1);
    hit(dead, 100.f, DamageCause::Sword);
    published();
    tw->scene("next");
    Journal removed = published();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, Journal({"Removed Alive", "Removed Hero"}));
}

// What the listeners of a death publish in turn (a wave destroyed, the level failed) comes after
// the death in the record.
TEST_F(GameFactsTest, ADeathIsRecordedBeforeWhatItsListenersPublish) {
    bw::Player& hero = spawnHero();
    bw::Enemy& enemy = enemyNamed("Last", {3.f, 0.f, 0.f});
    tw->frames(1);
    published();
    auto after = [this](FactKind kind) {
        bw::GameFact fact;
        fact.kind = kind;
        fact.name = "after";
        bw::FactsOf(**tw).Publish(fact);
    };
    enemy.Died.add([&] { after(FactKind::WaveDestroyed); });
    hero.Died.add([&](glm::vec3) { after(FactKind::LevelFailed); });
    hit(enemy, 100.f, DamageCause::Sword);
    hit(hero, 1000.f, DamageCause::EnemySword);
    EXPECT_EQ(published(), Journal({"Damaged Last 100 sword", "Died Last sword", "WaveDestroyed after",
                                    "Damaged Hero 1000 enemy_sword", "Died Hero enemy_sword", "LevelFailed after"}));
}

// The whole record, subjects told by the order they first appear in (two worlds never share
// handles), times and amounts to the last bit.
Journal Record(eng::World& world) {
    std::map<std::uint64_t, int> subjects;
    Journal lines;
    for (const bw::GameFact& f : bw::FactsOf(world).Facts()) {
        const std::uint64_t key = (static_cast<std::uint64_t>(f.subject.index) << 32) | f.subject.generation;
        const int subject = f.subject.isNull() ? -1 : subjects.emplace(key, static_cast<int>(subjects.size())).first->second;
        char text[160];
        std::snprintf(text, sizeof text, " t=%.17g s=%d hero=%d amount=%.9g index=%d count=%d", f.time, subject,
                      f.hero ? 1 : 0, static_cast<double>(f.amount), f.index, f.count);
        lines.push_back(Line(f) + text);
    }
    return lines;
}

// The sandbox's enemies fight a hero who taps at them twice a second: base and rage strikes,
// kills, hits on him.
Journal SandboxFight(uint64_t seed) {
    testing_support::TestWorld tw(seed);
    eng::Scene& s = tw->loadSceneNow("sandbox");
    auto* attacker = s.find("Hero")->getComponent<bw::PlayerAttacker>();
    for (int frame = 0; frame < 25 * 60; ++frame) {
        if (frame % 30 == 0) attacker->TryAttack();
        tw.frames(1);
    }
    EXPECT_EQ(tw->errorCount(), 0);
    return Record(*tw);
}

TEST(GameFactsRecord, TwoRunsOfTheSandboxWithOneSeedRecordTheSameFacts) {
    const Journal first = SandboxFight(11);
    auto count = [&first](const std::string& prefix) {
        return std::count_if(first.begin(), first.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("Spawned"), 6) << "the hero and five enemies";
    EXPECT_GT(count("Died"), 0) << "a fight, not a stand";
    EXPECT_GT(count("Damaged Hero"), 0);
    EXPECT_EQ(SandboxFight(11), first);
}

}  // namespace
