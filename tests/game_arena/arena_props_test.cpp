// The arena's props: the kill volume, the hero's presence volume, the turret and its two adapters.
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/arena/enemies_killer_trigger.h"
#include "game/arena/enemy_terret.h"
#include "game/arena/player_terret.h"
#include "game/arena/stay_trigger.h"
#include "game/arena/turret.h"
#include "game/arena/turret_shell.h"
#include "game/core/game_facts.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "tests/game_support/counting_effect.h"
#include "tests/game_support/enemy_builder.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/hero_builder.h"
#include "tests/game_support/wiring.h"

namespace arena_test {
namespace {

using game_testing::setField;

// Thirty units out on Z is outside each volume the tests build here: the widest is 10 across and
// so reaches 5 from the origin.
constexpr glm::vec3 kFarAway{0.f, 0.f, 30.f};
constexpr const char* kShellTemplate = "templates/shell.json";

class ArenaTest : public game_testing::GameTest {
protected:
    // The content goes into the folder before startWorld, so the hero bundle, the number template
    // and the shell template are already there when a test builds its objects. Tests that fire
    // shells name the template by kShellTemplate.
    void SetUp() override {
        content.copy("fonts");
        content.writeHeroBundle();
        content.writeNumberTemplate(game_testing::NumberStyle::Bare);
        // A shell that flies at 10 units per second and hurts the hero.
        content.write(kShellTemplate, R"({"root": {"name": "Shell", "components": [
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.2},
            {"type": "TurretShell", "_speed": 10, "_lifetime": 3, "_hitsHero": true}]}})");
        startWorld();
    }

    // The layer is set before setActive(true), so the activated hero is already on the player's
    // layer when volumes first meet him. The object is also kept in the hero field for tests that
    // move or deactivate him; a second call would replace it.
    bw::Player& makeHero(glm::vec3 position) {
        game_testing::HeroBody built = game_testing::buildHero(*scene, {.position = position});
        built.object->setLayer(8);  // "Player"
        built.object->setActive(true);
        hero = built.object;
        return *built.player;
    }

    // The counter gives each enemy its own name, Enemy0, then Enemy1, so several can share a
    // scene. The setup is complete before buildEnemy reads it, and the enemy is activated last.
    bw::Enemy& makeEnemy(glm::vec3 position, float health) {
        game_testing::EnemySetup setup{.name = "Enemy" + std::to_string(enemies++), .position = position, .health = health};
        setup.dieEffect = [](eng::Object& o) { o.addComponent<game_testing::CountingEffect>(); };
        game_testing::EnemyBody built = game_testing::buildEnemy(*scene, setup);
        built.object->setActive(true);
        return *built.enemy;
    }

    // A trigger box `size` across at `position`.
    eng::Object& makeVolume(const std::string& name, glm::vec3 position, float size) {
        // One size serves all three axes: 4 at the origin covers 2 units to each side, which is
        // why positions such as 0.5 or 0.8 count as inside and 10 as outside.
        eng::Object& volume = makeBox(name, position, glm::vec3(size), 0, true);
        return volume;
    }

    // Teleports the object, then runs two frames so that physics can notice the new overlap and
    // report it before the caller checks the result.
    void moveTo(eng::Object& o, glm::vec3 position) {
        o.transform().setPosition(position);
        frames(2);
    }

    // Returns copies in the order the facts were recorded, so index 0 is the earliest of its kind
    // and back() the latest.
    std::vector<bw::GameFact> facts(bw::FactKind kind) const {
        std::vector<bw::GameFact> out;
        for (const bw::GameFact& f : bw::FactsOf(**tw).Facts())
            if (f.kind == kind) out.push_back(f);
        return out;
    }

    // Null until makeHero runs, so a test must call that before it dereferences this.
    eng::Object* hero = nullptr;
    int enemies = 0;
};

TEST_F(ArenaTest, KillVolumeKillsEveryEnemyThatEntersWhateverItsHealthAndSparesTheHero) {
    // Both enemies start 10 units away and the hero 30, so nobody is inside the pit until the test
    // moves them in, one at a time.
    eng::Object& pit = makeVolume("Pit", {0.f, 0.f, 0.f}, 4.f);
    pit.addComponent<bw::EnemiesKillerTrigger>();
    bw::Player& player = makeHero(kFarAway);
    bw::Enemy& tough = makeEnemy({10.f, 0.f, 0.f}, 100000.f);
    bw::Enemy& weak = makeEnemy({-10.f, 0.f, 0.f}, 1.f);
    frames(2);
    // Shows that the enemy was alive outside the pit; without it the check after the move could
    // pass for one that was dead from the start.
    ASSERT_GT(tough.Health(), 0.f);

    moveTo(tough.object(), {0.5f, 0.f, 0.f});
    EXPECT_LE(tough.Health(), 0.f) << "dead at once";
    moveTo(weak.object(), {-0.5f, 0.f, 0.f});
    EXPECT_LE(weak.Health(), 0.f);
    const auto died = facts(bw::FactKind::Died);
    ASSERT_EQ(died.size(), 2u);
    EXPECT_EQ(died[0].cause, bw::DamageCause::Arena);

    // A body lying in the volume, moved about, dies no second time.
    moveTo(tough.object(), {0.8f, 0.f, 0.f});
    // Both 0.8 and 0 lie within the pit's 2 unit reach, so the body shifts about inside without
    // leaving. The count must stay at the two deaths already recorded.
    moveTo(tough.object(), {0.f, 0.f, 0.f});
    EXPECT_EQ(facts(bw::FactKind::Died).size(), 2u);

    moveTo(*hero, {0.f, 0.f, 0.f});
    frames(10);
    EXPECT_EQ(player.CurrentHealth(), player.MaxHealth());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ArenaTest, PresenceVolumeFollowsTheHeroInStayingAndOut) {
    eng::Object& area = makeVolume("Area", {0.f, 0.f, 0.f}, 4.f);
    auto* stay = area.addComponent<bw::StayTrigger>();
    makeHero(kFarAway);
    bw::Enemy& enemy = makeEnemy({10.f, 0.f, 0.f}, 10.f);
    frames(2);
    EXPECT_FALSE(stay->IsStayed()) << "false at start";

    // The enemy is left at the centre for the rest of the test, so the later checks for false also
    // show that his presence does not keep the volume occupied.
    moveTo(enemy.object(), {0.f, 0.f, 0.f});
    EXPECT_FALSE(stay->IsStayed()) << "an enemy is not the hero";

    moveTo(*hero, {0.5f, 0.f, 0.5f});
    EXPECT_TRUE(stay->IsStayed()) << "entered";
    frames(30);
    EXPECT_TRUE(stay->IsStayed()) << "staying";
    moveTo(*hero, kFarAway);
    EXPECT_FALSE(stay->IsStayed()) << "left";

    moveTo(*hero, {0.f, 0.f, 0.f});
    ASSERT_TRUE(stay->IsStayed());
    hero->setActive(false);  // gone from inside without walking out
    // No frame runs between the deactivation and this check, so the answer must already be right
    // without waiting for a physics step to report an exit.
    EXPECT_FALSE(stay->IsStayed());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ArenaTest, PresenceVolumeEnteredAndLeftInOneStepEndsOutside) {
    eng::Object& area = makeVolume("Area", {0.f, 0.f, 0.f}, 4.f);
    auto* stay = area.addComponent<bw::StayTrigger>();
    makeHero(kFarAway);
    frames(1);
    // The hero's own box is passed to the trigger callbacks by hand. No frame runs after this
    // point, so the result depends only on the order of these calls.
    auto* body = hero->getComponent<eng::BoxCollider>();
    // What one physics step reports for a hero who crossed the volume within it.
    stay->onTriggerEnter(*body);
    stay->onTriggerExit(*body);
    EXPECT_FALSE(stay->IsStayed());
    // Two of his colliders inside, one leaving: he is still in.
    auto* second = hero->addComponent<eng::SphereCollider>();
    // The pair above left the volume empty, so this starts from nobody inside. Two enters and one
    // exit leave the sphere in; a plain flag cleared by any exit would wrongly say he had gone.
    stay->onTriggerEnter(*body);
    stay->onTriggerEnter(*second);
    stay->onTriggerExit(*body);
    EXPECT_TRUE(stay->IsStayed());
    EXPECT_EQ(errors(), 0) << logText();
}

class TurretTest : public ArenaTest {
protected:
    // A turret at the origin facing +Z, its volume 10 units across; it turns 90 degrees a second
    // and fires every 0.5 s once it aims within 5 degrees.
    bw::Turret& makeTurret(bool withShells = true) {
        eng::Object& o = makeVolume("Turret", {0.f, 0.f, 0.f}, 10.f);
        auto* turret = o.addComponent<bw::Turret>();
        setField(*turret, "_turnSpeed", 90);
        setField(*turret, "_aimTolerance", 5);
        setField(*turret, "_fireInterval", 0.5);
        setField(*turret, "_damage", 7);
        // Without shells the template field is left unset. The adapter tests use that form because
        // they check targets and aim, not shots.
        if (withShells) setField(*turret, "_shellTemplate", kShellTemplate);
        return *turret;
    }

    int shellsInFlight() const {
        int n = 0;
        for (const auto& root : scene->roots())
            if (!root->isDestroying() && root->getComponent<bw::TurretShell>()) ++n;
        return n;
    }
};

TEST_F(TurretTest, TurnsTowardItsTargetAtItsSpeedThenFiresShellsThatHurtTheHero) {
    bw::Turret& turret = makeTurret();
    bw::Player& player = makeHero({3.f, 0.f, 0.f});  // 90 degrees to the right
    frames(1);
    turret.SetTarget(hero);
    // Half a second at 90 degrees a second turns 45 of the 90 degrees, which leaves an error of
    // 45, far outside the 5 degree tolerance.
    runFor(0.5f);
    EXPECT_NEAR(turret.AimError(), 45.f, 2.f) << "half way round after half a second";
    EXPECT_EQ(turret.ShotsFired(), 0) << "no shot before it aims";
    // This brings the total to 1.05 s. The error falls to 5 degrees after 85 / 90, about 0.94 s,
    // so the first shot is out, while the second is not due until about 1.44 s.
    runFor(0.55f);
    EXPECT_LT(turret.AimError(), 1.f);
    EXPECT_EQ(turret.ShotsFired(), 1);
    EXPECT_NEAR(glm::dot(turret.transform().forward(), glm::vec3(1.f, 0.f, 0.f)), 1.f, 1e-3f);

    // At 10 units per second the shell needs about 0.3 s for the 3 units, so it lands before the
    // second shot is fired and the loss is exactly one hit of 7.
    ASSERT_TRUE(runUntil([&] { return player.CurrentHealth() < player.MaxHealth(); }, 1.f)) << "a shell reached him";
    EXPECT_FLOAT_EQ(player.CurrentHealth(), player.MaxHealth() - 7.f);
    EXPECT_EQ(facts(bw::FactKind::Damaged).back().cause, bw::DamageCause::Arena);
    const int shots = turret.ShotsFired();
    runFor(1.f);
    EXPECT_EQ(turret.ShotsFired(), shots + 2) << "one every half second";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TurretTest, SomethingLeavingItsVolumeSendsItBackToItsDefaultTargetWhichItNeverFiresAt) {
    bw::Turret& turret = makeTurret();
    eng::Object& rest = *scene->createObject("Rest");
    rest.transform().setPosition({0.f, 0.f, -5.f});
    // The default target is given by object name and set before the first frame, so the turret has
    // it when it starts.
    setField(turret, "_defaultTarget", "Rest");
    makeHero({0.f, 0.f, 3.f});
    frames(1);
    // The two values differ on purpose: CurrentTarget is what the turret faces, while HasTarget
    // stays false for the default and so marks whether there is something to fire at.
    EXPECT_EQ(turret.CurrentTarget.get(), &rest) << "starts on its default";
    EXPECT_FALSE(turret.HasTarget);

    turret.SetTarget(hero);
    runFor(2.5f);
    EXPECT_GE(turret.ShotsFired(), 1) << "turned round to him and fired";
    // The test does not call SetTarget again; the hero's exit from the volume alone must bring the
    // default back.
    moveTo(*hero, kFarAway);
    EXPECT_EQ(turret.CurrentTarget.get(), &rest);
    EXPECT_FALSE(turret.HasTarget);
    const int shots = turret.ShotsFired();
    // Half a turn at 90 degrees a second takes 2 s, so 3 s leave about a second in which the
    // turret is aimed at Rest and still must not fire.
    runFor(3.f);
    EXPECT_LT(eng::deltaAngle(turret.transform().eulerAngles().y, 180.f), 1.f) << "turned round to the default";
    EXPECT_EQ(turret.ShotsFired(), shots);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TurretTest, EnemyTurretAimsAtAndFollowsTheHeroStayingInItsVolume) {
    eng::Object& floor = *scene->createObject("Floor");
    floor.transform().setPosition({0.f, -0.5f, 0.f});
    floor.transform().setLocalScale({40.f, 1.f, 40.f});
    floor.addComponent<eng::NavSurface>();
    floor.addComponent<eng::BoxCollider>();
    // The floor's top lies at y = 0, since it is 1 unit thick and centred at -0.5. The mesh is
    // built before the agent is added, so the agent has ground to path on.
    ASSERT_TRUE((*tw)->module<eng::Navigation>()->rebuild());

    bw::Turret& turret = makeTurret(false);
    auto* agent = turret.object().addComponent<eng::NavAgent>();
    auto* adapter = turret.object().addComponent<bw::EnemyTerret>();
    // The reference is by object name and matches the name makeTurret gives its volume, so the
    // adapter drives the agent on its own object.
    setField(*adapter, "_navMeshAgent", "Turret");
    makeHero(kFarAway);
    frames(2);
    EXPECT_FALSE(turret.HasTarget);

    moveTo(*hero, {3.f, 0.f, 2.f});
    EXPECT_EQ(turret.CurrentTarget.get(), hero);
    EXPECT_TRUE(turret.HasTarget);
    // Compares only the horizontal distance, with some slack, so a destination set slightly off in
    // height or position still passes.
    EXPECT_LT(eng::horizontalDistance(agent->destination(), {3.f, 0.f, 2.f}), 0.2f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TurretTest, PlayerTurretAimsAtTheLastLivingEnemyInRangeAndLetsGoOfTheDead) {
    bw::Turret& turret = makeTurret(false);
    turret.object().addComponent<bw::PlayerTerret>();
    bw::Enemy& enemy = makeEnemy({3.f, 0.f, 0.f}, 10.f);
    frames(2);
    EXPECT_EQ(turret.CurrentTarget.get(), &enemy.object());
    EXPECT_TRUE(turret.HasTarget);
    // The enemy is 90 degrees to the side, a turn of 1 s, so 1.2 s leaves a little to spare.
    runFor(1.2f);
    EXPECT_LT(turret.AimError(), 1.f);

    // The enemy is killed where it stands, inside the volume, so the turret must let go because of
    // the death and not because something walked out.
    enemy.Kill();
    frames(2);
    EXPECT_FALSE(turret.HasTarget) << "a body is no target";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TurretTest, TheShippedEnemyTurretShootsTheHeroWhoComesWithinRange) {
    openShippedWorld();
    // The helpers build into scene, so it has to point at the newly opened world before the hero
    // is made.
    scene = &tw->scene();
    // Built directly, not through makeHero, to use the shipped stats and to resize the box before
    // activation. The hero field stays null here, so the test moves built.object.
    game_testing::HeroBody built =
        game_testing::buildHero(*scene, {.position = {0.f, 0.f, -20.f}, .bundle = "data/stats/hero_stats.json"});
    built.object->setLayer(8);  // "Player"
    built.box->center = {0.f, 0.9f, 0.f};  // standing on the ground, as tall as the hero
    built.box->size = {0.7f, 1.8f, 0.7f};
    built.object->setActive(true);
    spawn("templates/level/enemy_turret.json");
    runFor(2.f);
    EXPECT_EQ(built.player->CurrentHealth(), built.player->MaxHealth()) << "out of range";
    moveTo(*built.object, {6.f, 0.f, 0.f});
    ASSERT_TRUE(runUntil([&] { return built.player->CurrentHealth() < built.player->MaxHealth(); }, 4.f));
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TurretTest, AnAdapterWithoutATurretIsAReportedConfigurationError) {
    eng::Object& o = makeVolume("Bare", {0.f, 0.f, 0.f}, 4.f);
    o.addComponent<bw::PlayerTerret>();
    frames(1);
    // The only test in this fixture that expects an error: one frame must give exactly one report,
    // and its text must name the unset field.
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(logText().find("_playerTurret is not set"), std::string::npos) << logText();
}

}  // namespace
}  // namespace arena_test
