// Groups showing, starting and counting their enemies; boss groups released by the hero walking
// into their trigger; the trigger itself.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/effects/explosion.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/waves/activating_trigger.h"
#include "game/waves/boss_enemy_group.h"
#include "game/waves/enemies_group.h"
#include "tests/game_waves/waves_fixture.h"

namespace waves_test {
namespace {

// Takes enemy groups from StartSpawn to the last death and checks when enemies appear, when they
// start to act and how deaths are counted. A plain group shows its enemies 1 s after StartSpawn,
// while a boss group shows its trigger and holds its enemies back until the hero walks in.
// TriggerTest adds the trigger and the moves of the hero, and counts announcements in
// `activations`. The tests call Init before StartSpawn, and the player given there becomes the
// enemies' target.
TEST_F(WavesTest, GroupShowsItsEnemiesASecondAfterStartSpawnAndStartsThemAsItSays) {
    for (bool activeAtStart : {true, false}) {
        SCOPED_TRACE(activeAtStart ? "active at start" : "waiting for the activation");
        // Both passes expect 2 Spawned facts at the end, so each needs a new world: facts kept
        // from the first pass would make it 4 in the second.
        startWorld();
        bw::Player& player = makeHero({0.f, 0.f, -20.f});
        eng::Object& stage = node("Stage");
        TestGroup g = makeGroup(stage, "G", 2, activeAtStart);
        eng::Object& effect = node("Emergence", g.object);
        // With this off, the effect found playing below was started by StartSpawn.
        effect.addComponent<eng::ParticleSystem>()->playOnAwake = false;
        setField(*g.group, "_emergenceEffect", "Stage/G/Emergence");
        g.group->Init(&player);

        g.group->StartSpawn();
        EXPECT_TRUE(effect.getComponent<eng::ParticleSystem>()->isPlaying());
        // Looks at 0.9 s and again at 1.1 s, one on each side of the 1 s wait.
        runFor(0.9f);
        EXPECT_FALSE(shown(g.enemies[0]) || shown(g.enemies[1]));
        runFor(0.2f);
        for (const TestEnemy& e : g.enemies) {
            EXPECT_TRUE(shown(e));
            EXPECT_EQ(e.enemy->Target(), &player);
            // A waiting group's enemies are visible and have their target, but do not act until
            // ActivateEnemys is called.
            EXPECT_EQ(started(e), activeAtStart);
        }
        // Also called when the enemies have started already. It must leave them running and add no
        // Spawned facts.
        g.group->ActivateEnemys();
        for (const TestEnemy& e : g.enemies) EXPECT_TRUE(started(e));
        EXPECT_EQ(facts(bw::FactKind::Spawned).size(), 2u);
        EXPECT_EQ(errors(), 0) << logText();
    }
}

TEST_F(WavesTest, StartSpawnTwiceWithinASecondSpawnsOnceAndEachDeathCountsOnce) {
    eng::Object& stage = node("Stage");
    TestGroup g = makeGroup(stage, "G", 2);
    int allDied = 0;
    g.group->AllEnemiesDied.add([&] { ++allDied; });
    // No hero is needed here: the deaths come from Kill, not from a fight.
    g.group->Init(nullptr);

    g.group->StartSpawn();
    runFor(0.5f);
    g.group->StartSpawn();  // the pending spawn is dropped: the enemies come 1 s from now
    // Now 1.3 s after the first call and 0.8 s after the second. Had the first spawn stayed
    // pending, the enemies would have appeared at 1 s.
    runFor(0.8f);
    EXPECT_FALSE(shown(g.enemies[0]));
    runFor(0.3f);
    EXPECT_TRUE(shown(g.enemies[0]) && shown(g.enemies[1]));
    // Leaves time for a second spawn to show up, should one still be waiting.
    runFor(2.f);
    EXPECT_EQ(facts(bw::FactKind::Spawned).size(), 2u);

    g.enemies[0].enemy->Kill();
    EXPECT_EQ(allDied, 0);
    EXPECT_EQ(g.group->DiedEnemyCount(), 1);
    g.enemies[1].enemy->Kill();
    EXPECT_EQ(allDied, 1);

    // Once out, the group is not spawned again: the dead stay down.
    g.group->StartSpawn();
    // Twice the spawn wait, so a group that did spawn again would have shown its enemies by now.
    runFor(2.f);
    EXPECT_FALSE(shown(g.enemies[0]) || shown(g.enemies[1]));
    EXPECT_EQ(facts(bw::FactKind::Spawned).size(), 2u);
    EXPECT_EQ(allDied, 1);
    EXPECT_EQ(errors(), 0) << logText();
}

// A trigger volume 4 units across round the origin; the hero starts 10 units away.
class TriggerTest : public WavesTest {
protected:
    bw::ActivatingTrigger& makeTrigger(eng::Object& parent, bool shownAtStart) {
        eng::Object& trigger = node("Trigger", &parent);
        // Set before the components are added, so that on a hidden trigger they do not become
        // active first.
        trigger.setActive(shownAtStart);
        auto* box = trigger.addComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(4.f);
        auto* activating = trigger.addComponent<bw::ActivatingTrigger>();
        activating->Activated.add([this] { ++activations; });
        return *activating;
    }
    void walkIn() {
        // The hero is put inside in one jump, not walked there. The frames that follow give the
        // physics time to report the contact before the test looks.
        hero->transform().setPosition({0.f, 0.f, 0.f});
        frames(2);
    }
    void walkOut() {
        hero->transform().setPosition({0.f, 0.f, 10.f});
        frames(2);
    }
    int activations = 0;
};

TEST_F(TriggerTest, AnnouncesEachArrivalOfTheHeroOnceHoweverManyOfHisCollidersEnter) {
    const struct {
        const char* name;
        int colliders;
        bool isActivated;
        int afterFirst, afterSecond;
    } cases[] = {
        {"one collider", 1, false, 1, 2},
        {"three colliders entering in one step", 3, false, 1, 2},
        {"already activated: never fires", 3, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWorld();
        // One fixture object serves all the cases, so the count left by the case before has to be
        // cleared.
        activations = 0;
        makeHero({0.f, 0.f, 10.f}, c.colliders);
        eng::Object& root = node("Arena");
        bw::ActivatingTrigger& trigger = makeTrigger(root, true);
        setField(trigger, "_isActivated", c.isActivated);
        frames(2);
        // Makes sure that the counts below start from a hero who is outside and has set nothing
        // off.
        ASSERT_EQ(activations, 0);
        walkIn();
        EXPECT_EQ(activations, c.afterFirst);
        frames(10);  // standing inside announces nothing more
        EXPECT_EQ(activations, c.afterFirst);
        walkOut();
        walkIn();
        EXPECT_EQ(activations, c.afterSecond) << "walking in again is a new arrival";
        EXPECT_EQ(errors(), 0) << logText();
    }
}

TEST_F(TriggerTest, BossGroupIsReleasedOnceByTheHeroAndCountsEachDeathOnce) {
    makeHero({0.f, 0.f, 10.f}, 3);
    // Filled in by hand because the component is a BossEnemyGroup and its paths must be set while
    // the object is inactive.
    TestGroup boss;
    boss.object = &node("Boss");
    boss.object->setActive(false);  // wired before its hooks run, as a scene is
    auto* group = boss.object->addComponent<bw::BossEnemyGroup>();
    boss.group = group;
    makeTrigger(*boss.object, false);
    eng::Object& gate = node("Gate", boss.object);
    gate.addComponent<bw::Explosion>();
    // The fields hold full scene paths, so the trigger and the gate have to be named and placed
    // under "Boss" just as written here.
    setField(*group, "_activatingTrigger", "Boss/Trigger");
    setField(*group, "_explosion", "Boss/Gate");
    boss.enemies.push_back(makeEnemy(*boss.object, "BossA"));
    boss.enemies.push_back(makeEnemy(*boss.object, "BossB"));
    boss.object->setActive(true);
    int allDied = 0;
    group->AllEnemiesDied.add([&] { ++allDied; });
    group->Init(nullptr);
    eng::Object& trigger = *boss.object->find("Trigger");

    walkIn();
    EXPECT_EQ(activations, 0) << "the trigger is hidden until its stage comes";
    // The hero must be out before StartSpawn shows the trigger. If he stood inside when it
    // appeared, the check that nothing happens until he comes would mean nothing.
    walkOut();

    group->StartSpawn();
    EXPECT_TRUE(trigger.activeSelf());
    // Longer than the 1 s after which a plain group would have shown its enemies.
    runFor(2.f);
    EXPECT_FALSE(shown(boss.enemies[0])) << "no emergence wait: nothing until the hero comes";

    walkIn();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(shown(boss.enemies[0]) && shown(boss.enemies[1]));
    EXPECT_FALSE(gate.activeSelf()) << "the gate went off";
    EXPECT_FALSE(trigger.activeSelf());
    // Whatever announces the hero again (another collider of his, a trigger shown again) does not
    // release the group a second time.
    trigger.getComponent<bw::ActivatingTrigger>()->Activated.raise();
    // After the release a new StartSpawn must not bring the trigger back, or the next arrival
    // could set the group off again.
    group->StartSpawn();
    EXPECT_FALSE(trigger.activeSelf());
    EXPECT_EQ(facts(bw::FactKind::Spawned).size(), 2u);

    boss.enemies[0].enemy->Kill();
    EXPECT_EQ(allDied, 0);
    boss.enemies[1].enemy->Kill();
    EXPECT_EQ(allDied, 1);
    EXPECT_EQ(group->DiedEnemyCount(), 2);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace waves_test
