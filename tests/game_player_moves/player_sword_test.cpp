// Strike choice, the sword armed by the strike animation, blade hits (count, push, effects) and
// area strikes.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "game/effects/pop_up_text.h"
#include "tests/game_player_moves/moves_fixture.h"

using namespace moves_test;

namespace {

// Checks who gets hurt, how often and with which effects when the hero strikes. Some tests let the
// strike animation arm the blade and end the blow, others call the hitter's operations in its
// place, and some drive the sword alone with StartAttack. The hero usually stands still at the
// origin while enemies parked out of reach are moved into the blade for a step and back; the enemy
// logs then show health fractions, pushes and deaths. The hero is spawned first, then the enemies,
// then one step runs, and listeners are added only after that, since they attach to his
// components.
constexpr glm::vec3 kInTheBlade{0.f, 0.f, 1.2f};  // an enemy here overlaps the blade, not the hero

// Solid limbs on children of the enemy, as the shipped enemies carry one on every limb; each
// overlaps the blade whenever the body does.
void addLimbs(bw::Enemy& enemy, int count) {
    // Limbs are children of the enemy, so moving it with place() carries them along; they sit 0.1
    // apart with radius 0.3 and so overlap one another.
    for (int i = 0; i < count; ++i) {
        eng::Object* limb = enemy.object().scene()->createObject("Limb" + std::to_string(i), &enemy.object());
        limb->transform().setLocalPosition({0.1f * static_cast<float>(i), 1.f, 0.f});
        limb->addComponent<eng::SphereCollider>()->radius = 0.3f;
    }
}

class SwordTest : public MovesTest {
protected:
    // EnemyKilled is looked up by world, not by sword, and the listener captures this test. It is
    // removed here, before the base class is torn down, while the counters and the world are still
    // there.
    ~SwordTest() override {
        if (killToken_) bw::PlayerSword::EnemyKilled(**tw).remove(killToken_);
    }
    void listen() {
        hitter().HitEnded.add([this] { ++hitEnded; });
        hitter().TargetHited.add([this] { ++targetHited; });
    }
    void countKills() {
        killToken_ = bw::PlayerSword::EnemyKilled(**tw).add([this] { ++kills; });
    }
    // Moves an enemy into (or out of) the blade; the overlap is seen at the next step.
    void place(bw::Enemy& enemy, glm::vec3 p) {
        enemy.transform().setPosition(p);
        // Each call costs one step of 0.02 s, which counts against the strike clip's timing.
        steps(1);
    }

    int hitEnded = 0, targetHited = 0, kills = 0;

private:
    uint64_t killToken_ = 0;
};

TEST_F(SwordTest, StrikeNumbersNeverRepeatAndRepeatedDrawsStepAside) {
    spawnHero();
    steps(1);
    // Both strike kinds share the loop through a member pointer; the numbers run from min up to
    // but not including end, so 1 to 5 and 6 to 8.
    struct Kind {
        void (bw::PlayerSwordHitter::*start)(float, bool);
        int min, end;
    };
    for (const Kind kind : {Kind{&bw::PlayerSwordHitter::StartBaseAttack, 1, 6},
                            Kind{&bw::PlayerSwordHitter::StartAutoAttack, 6, 9}}) {
        int last = 0;
        std::set<std::pair<int, int>> sidesteps;  // (repeated number, number played instead)
        for (int i = 0; i < 300; ++i) {
            // Drawing from a copy leaves the world's generator where it was, so the strike below
            // draws the same number.
            eng::Random next = (*tw)->random();  // what the strike will draw
            const int drawn = next.range(kind.min, kind.end);
            (hitter().*kind.start)(10.f, false);
            const int n = animator().getInt("AttackNumber");
            ASSERT_GE(n, kind.min);
            ASSERT_LT(n, kind.end);
            ASSERT_NE(n, last) << "strike " << i;
            // As the checks after the loop expect, a repeat plays the number below, or the one
            // above at the bottom of the range: drawing 3 after 3 plays 2, drawing 6 after 6 plays
            // 7.
            if (drawn == last) sidesteps.insert({last, n});
            else ASSERT_EQ(n, drawn);
            EXPECT_TRUE(animator().isTriggerSet("Attack"));
            // No step runs to consume the trigger, so it is cleared by hand; otherwise the next
            // strike's check would pass on this one's.
            animator().resetTrigger("Attack");
            last = n;
        }
        if (kind.min == 1) {
            EXPECT_TRUE(sidesteps.count({1, 2})) << "after 1 a repeat gives 2";
            EXPECT_TRUE(sidesteps.count({5, 4})) << "after 5 a repeat gives 4";
            EXPECT_TRUE(sidesteps.count({3, 2}));
        } else {
            EXPECT_TRUE(sidesteps.count({6, 7})) << "after 6 a repeat gives 7";
            EXPECT_TRUE(sidesteps.count({8, 7}));
        }
    }
}

TEST_F(SwordTest, BaseStrikeAnimationArmsTheBladeWhichDamagesAndPushesTheEnemyItReaches) {
    spawnHero();
    bw::Enemy& enemy = spawnEnemy({0, 0, 4});
    steps(1);
    listen();
    mover().SetAttackDistance(kSwordReach);
    mover().MoveToEnemy(enemy);
    // The strike starts together with the run. The hero covers 0.2 a step and has 2.5 units to go
    // before he is within 1.5 of the enemy, about 13 steps or 0.26 s, which falls between
    // ActivateSword and EndHit.
    hitter().StartBaseAttack(20.f, false);
    EXPECT_TRUE(effect("Trails/Plain").isEmitting());
    steps(40);  // the run, the strike's ActivateSword at 0.1 s and its EndHit at 0.4 s
    const EnemyLog& log = logOf(enemy);
    ASSERT_EQ(log.health.size(), 1u);
    EXPECT_FLOAT_EQ(log.health[0], 0.8f);
    ASSERT_EQ(log.pushes.size(), 1u) << "a blade hit pushes";
    // A push is reported with the point it comes from: height 1 is the sword's, where the hero's
    // own origin is at 0.
    EXPECT_NEAR(log.pushes[0].y, 1.f, 0.05f) << "pushed from the sword";
    EXPECT_GT(log.pushes[0].z, 0.5f);
    EXPECT_EQ(targetHited, 1);
    EXPECT_EQ(hitEnded, 1);
    EXPECT_TRUE(effect("Sword/Hit").isPlaying());
    EXPECT_FALSE(effect("Sword/Critical").isPlaying());
    EXPECT_FALSE(effect("Trails/Plain").isEmitting()) << "the trail stops with the strike";
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

TEST_F(SwordTest, BladeHurtsOnlyBetweenActivateSwordAndEndHit) {
    spawnHero();
    bw::Enemy& early = spawnEnemy({10, 0, 0}, 100, "Early");
    bw::Enemy& inTime = spawnEnemy({12, 0, 0}, 100, "InTime");
    bw::Enemy& late = spawnEnemy({14, 0, 0}, 100, "Late");
    steps(1);
    listen();
    hitter().StartBaseAttack(20.f, false);
    place(early, kInTheBlade);  // before the animation arms the sword
    place(early, {10, 0, 0});
    // Two place() calls took 0.04 s; 8 more steps make 0.2 s, between arming at 0.1 s and ending
    // at 0.4 s.
    steps(8);  // the clip's ActivateSword (0.1 s) has run, its EndHit (0.4 s) not yet
    place(inTime, kInTheBlade);
    place(inTime, {12, 0, 0});
    steps(20);
    // The strike must be over before the last enemy goes in, or its empty log would prove nothing.
    ASSERT_EQ(hitEnded, 1);
    place(late, kInTheBlade);
    EXPECT_TRUE(logOf(early).health.empty());
    EXPECT_EQ(logOf(inTime).health.size(), 1u);
    EXPECT_TRUE(logOf(late).health.empty());
    EXPECT_EQ(targetHited, 1);
}

struct TouchCase {
    const char* name;
    bool splash, critical;
    int enemiesHit;
    const char* effectPlayed;
    const char* effectSilent;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

struct BladeTouches : SwordTest, ::testing::WithParamInterface<TouchCase> {};

TEST_P(BladeTouches, HitsUpToTheStrikeLimitAndPlaysTheEffectAtTheLast) {
    const TouchCase& c = GetParam();
    spawnHero();
    std::vector<bw::Enemy*> enemies;
    for (int i = 0; i < 4; ++i) enemies.push_back(&spawnEnemy({10.f + 3 * i, 0, 0}, 100, "E" + std::to_string(i)));
    steps(1);
    int hited = 0;
    sword().EnemyHited.add([&hited] { ++hited; });
    if (c.splash) sword().ActivateSplachAttack();
    sword().CriticalDamageIsActive(c.critical);
    // The sword is driven without the hitter, so no animation event can end the attack while the
    // four enemies pass through.
    sword().StartAttack(15.f);
    for (int i = 0; i < 4; ++i) {
        place(*enemies[i], kInTheBlade);
        place(*enemies[i], {10.f + 3 * i, 0, 0});
        // The effect waits for the last allowed hit: with splash (limit 3) it is silent after
        // enemies 0 and 1 and plays from enemy 2 on.
        EXPECT_EQ(effect(c.effectPlayed).isPlaying(), i + 1 >= c.enemiesHit) << "after enemy " << i;
        EXPECT_FALSE(effect(c.effectSilent).isPlaying());
    }
    EXPECT_EQ(hited, c.enemiesHit);
    for (int i = 0; i < 4; ++i) {
        const EnemyLog& log = logOf(*enemies[i]);
        if (i < c.enemiesHit) {
            ASSERT_EQ(log.health.size(), 1u) << "enemy " << i;
            EXPECT_FLOAT_EQ(log.health[0], 0.85f);
            // A critical blow's number shows as one: bigger and in its own colour.
            const std::vector<bw::PopUpText*> numbers = enemies[i]->object().getComponentsInChildren<bw::PopUpText>(false);
            ASSERT_EQ(numbers.size(), 1u) << "enemy " << i;
            EXPECT_EQ(numbers[0]->IsCritical(), c.critical) << "enemy " << i;
        } else {
            EXPECT_TRUE(log.health.empty()) << "enemy " << i << " came after the last allowed hit";
        }
    }
}

// The splash limit counts enemies: the limbs of one enemy meeting the blade are one hit, and two
// more enemies may still be struck.
TEST_F(SwordTest, ABladeStrikesAnEnemyOnceWhicheverOfItsLimbsItMeets) {
    spawnHero();
    bw::Enemy& limbed = spawnEnemy({10, 0, 0}, 100, "Limbed");
    addLimbs(limbed, 3);
    bw::Enemy& second = spawnEnemy({13, 0, 0}, 100, "Second");
    bw::Enemy& third = spawnEnemy({16, 0, 0}, 100, "Third");
    steps(1);
    listen();
    sword().ActivateSplachAttack();
    sword().StartAttack(15.f);
    place(limbed, kInTheBlade);
    place(limbed, {10, 0, 0});
    place(limbed, kInTheBlade);  // the same blow meets it again
    place(limbed, {10, 0, 0});
    EXPECT_EQ(logOf(limbed).health, std::vector<float>{0.85f});
    // Only the sword was started, yet the hitter's event fires: the hitter passes on the sword's
    // hits.
    EXPECT_EQ(targetHited, 1);
    EXPECT_FALSE(effect("Sword/Hit").isPlaying()) << "one enemy of three";
    for (bw::Enemy* e : {&second, &third}) {
        place(*e, kInTheBlade);
        place(*e, {13, 0, 0});
        EXPECT_EQ(logOf(*e).health, std::vector<float>{0.85f}) << e->object().name();
    }
    EXPECT_TRUE(effect("Sword/Hit").isPlaying());

    // The next blow strikes it again, once.
    sword().StopAttack();
    // A new attack forgets who was already struck, so the limbed enemy drops from 0.85 to 0.7 and
    // the count reaches 1 + 2 + 1 = 4.
    sword().StartAttack(15.f);
    place(limbed, kInTheBlade);
    EXPECT_EQ(logOf(limbed).health, (std::vector<float>{0.85f, 0.7f}));
    EXPECT_EQ(targetHited, 4);
}

INSTANTIATE_TEST_SUITE_P(Sword, BladeTouches,
                         ::testing::Values(TouchCase{"OneEnemyPerStrike", false, false, 1, "Sword/Hit", "Sword/Critical"},
                                           TouchCase{"SplashHitsThree", true, false, 3, "Sword/Hit", "Sword/Critical"},
                                           TouchCase{"CriticalPlaysItsOwnEffect", false, true, 1, "Sword/Critical",
                                                     "Sword/Hit"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwordTest, EachStrikeCountsItsHitsAfresh) {
    spawnHero();
    // 10 health against a 12 damage strike: the first enemy dies, and that kill uses up the one
    // hit a strike has without splash.
    bw::Enemy& first = spawnEnemy({10, 0, 0}, 10, "First");
    bw::Enemy& second = spawnEnemy({13, 0, 0}, 100, "Second");
    steps(1);
    listen();
    hitter().StartAutoAttack(12.f, false);
    hitter().invokeOperation("ActivateSword");  // as the strike animation does
    // Only one step passes, far short of the clip's 0.1 s, so the calls made by hand decide when
    // the blade is armed.
    place(first, kInTheBlade);
    EXPECT_EQ(logOf(first).deaths, 1);
    hitter().invokeOperation("EndHit");
    EXPECT_EQ(hitEnded, 1);
    hitter().StartAutoAttack(12.f, false);
    hitter().ActivateSword();
    place(second, kInTheBlade);
    ASSERT_EQ(logOf(second).health.size(), 1u) << "the last strike's hit does not count against this one";
    EXPECT_FLOAT_EQ(logOf(second).health[0], 0.88f);
    EXPECT_EQ(targetHited, 2);
}

TEST_F(SwordTest, AnEnemysSightVolumeIsNotItsBody) {
    spawnHero();
    bw::Enemy& enemy = spawnEnemy({20, 0, 0});
    eng::Object* sight = (*tw)->activeScene()->createObject("Sight", &enemy.object());
    auto* volume = sight->addComponent<eng::SphereCollider>();
    volume->isTrigger = true;
    // With its centre at z 5 the volume reaches back to z 0.2, past the spot at z 1.2 where a body
    // is hit.
    volume->radius = 4.8f;
    steps(1);
    sword().StartAttack(15.f);
    place(enemy, {0, 0, 5});  // the sight volume reaches over the blade, the body does not
    steps(1);
    EXPECT_TRUE(logOf(enemy).health.empty());
    place(enemy, kInTheBlade);
    EXPECT_EQ(logOf(enemy).health.size(), 1u);
}

TEST_F(SwordTest, StopAutoAttackEndsTheStrikeAtOnce) {
    spawnHero();
    steps(1);
    listen();
    hitter().StartAutoAttack(10.f, false);
    steps(8);
    ASSERT_EQ(animator().currentStateName(), "Strike");
    hitter().StopAutoAttack();
    EXPECT_EQ(hitEnded, 1) << "raised inside the call";
    EXPECT_EQ(animator().currentStateName(), "Idle");
    EXPECT_FALSE(effect("Trails/Plain").isEmitting());
    // 0.6 s more takes the time past the clip's EndHit at 0.4 s, had the clip gone on playing.
    steps(30);
    EXPECT_EQ(hitEnded, 1) << "the cut animation never ends the strike a second time";
}

TEST_F(SwordTest, TrailAbilitiesReplaceTheTrailNewestFirst) {
    spawnHero();
    steps(1);
    hitter().StartBaseAttack(10.f, false);
    hitter().ActivateFireTrail();
    EXPECT_FALSE(effect("Trails/Plain").isEmitting()) << "the old trail stops when replaced";
    hitter().EndHit();
    hitter().StartAutoAttack(10.f, false);
    EXPECT_TRUE(effect("Trails/Fire").isEmitting());
    EXPECT_FALSE(effect("Trails/Plain").isEmitting());
    hitter().ActivateElectroTrail();
    EXPECT_FALSE(effect("Trails/Fire").isEmitting());
    // Fire was gained first and electro last, and the latest wins whichever kind of strike starts.
    hitter().StartBaseAttack(10.f, false);
    EXPECT_TRUE(effect("Trails/Electro").isEmitting());
}

TEST_F(SwordTest, AreaStrikeHitsEveryEnemyBodyInRadiusWithoutPushAtEndHit) {
    spawnHero();  // the sword stands at (0, 1, 0.9)
    bw::Enemy& touched = spawnEnemy({4, 0, 10}, 100, "Touched");
    // Enemies stand on both sides, behind at z -1 and ahead, so the strike has to reach all round
    // the sword and not only along the blade.
    bw::Enemy& doomedA = spawnEnemy({1.5f, 0, 1}, 30, "DoomedA");
    bw::Enemy& doomedB = spawnEnemy({-1.5f, 0, 1}, 30, "DoomedB");
    bw::Enemy& survivor = spawnEnemy({0, 0, -1}, 100, "Survivor");
    addLimbs(survivor, 3);
    bw::Enemy& far = spawnEnemy({0, 0, 4}, 100, "Far");
    bw::Enemy& watcher = spawnEnemy({0, 0, 8}, 100, "Watcher");
    // Two solid colliders in range: struck once, killed once.
    eng::Object* shield = (*tw)->activeScene()->createObject("Shield", &doomedA.object());
    shield->transform().setLocalPosition({0, 1, 0.5f});
    shield->addComponent<eng::BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
    // Only the watcher's sight volume reaches the sword.
    eng::Object* sight = (*tw)->activeScene()->createObject("Sight", &watcher.object());
    auto* volume = sight->addComponent<eng::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 7.f;
    // Arena geometry in range is skipped.
    eng::Object* pillar = (*tw)->activeScene()->createObject("Pillar");
    pillar->transform().setPosition({1, 1, 2.5f});
    pillar->addComponent<eng::BoxCollider>();
    steps(1);
    listen();
    countKills();

    // The area flag is set before the strike is started, and from then until EndHit it replaces
    // blade damage for the 40-point blow.
    hitter().ActivateAreaAttack();
    hitter().StartMoveToRageAttack(40.f, false);
    EXPECT_TRUE(animator().isTriggerSet("RageAttack"));
    hitter().StartRageAttack();  // landing
    hitter().ActivateSword();
    place(touched, kInTheBlade);
    EXPECT_TRUE(logOf(touched).health.empty()) << "no blade damage while an area strike is armed";
    EXPECT_EQ(targetHited, 0);

    // EndHit deals the damage inside the call, with no step in between: 40 from 100 leaves 0.6,
    // and the two enemies with 30 health die.
    hitter().EndHit();
    EXPECT_EQ(logOf(touched).health, std::vector<float>{0.6f});
    EXPECT_EQ(logOf(survivor).health, std::vector<float>{0.6f}) << "one blow, whatever the number of its limbs";
    EXPECT_EQ(logOf(doomedA).deaths, 1);
    EXPECT_EQ(logOf(doomedA).health.size(), 1u);
    EXPECT_EQ(logOf(doomedB).deaths, 1);
    EXPECT_EQ(kills, 2);
    EXPECT_TRUE(logOf(far).health.empty());
    EXPECT_TRUE(logOf(watcher).health.empty());
    for (const bw::Enemy* e : {&touched, &survivor}) EXPECT_TRUE(logOf(*e).pushes.empty()) << "area hits never push";
    EXPECT_TRUE(effect("Sword/Area").isPlaying());
    EXPECT_EQ(hitEnded, 1);

    // The strike animation runs on and ends with its own EndHit: the area flag is spent.
    steps(30);
    // A flag left set would make that EndHit strike the survivor again and add a second entry
    // here.
    EXPECT_EQ(logOf(survivor).health.size(), 1u);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

}  // namespace
