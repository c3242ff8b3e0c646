/*
 * Builds the arena in the constructor, then lets tests add obstacles, spawn fighters and advance
 * the world frame by frame. Obstacles and floor feed one navmesh, rebuilt after each addition.
 * Spawning the hero stores him in the fixture, and a strike drives that stored hero, so he must be
 * spawned first. Strikes wait through the same polling loop that tests use.
 */
#include "tests/game_sandbox/arena_fixture.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "game/core/run_stats.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_mover.h"
#include "game/player/player_sword_hitter.h"
#include "tests/game_support/spawn_template.h"

namespace sandbox_test {

ArenaTest::ArenaTest() {
    openShippedWorld(3);
    scene = &tw->scene("arena");
    eng::Object* floor = scene->createObject("Floor");
    // The centre sits half the 1-unit thickness below zero: -0.5 + 0.5 puts the walking surface at
    // y = 0, the height where tests spawn fighters.
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->transform().setLocalScale({40.f, 1.f, 40.f});
    floor->addComponent<eng::BoxCollider>();
    floor->addComponent<eng::NavSurface>();
    (*tw)->module<eng::Navigation>()->rebuild();
}

void ArenaTest::addObstacle(glm::vec3 centre, glm::vec3 size) {
    eng::Object* block = scene->createObject("Obstacle");
    block->transform().setPosition(centre);
    block->transform().setLocalScale(size);
    block->addComponent<eng::BoxCollider>();
    block->addComponent<eng::NavSurface>()->kind = eng::NavSurfaceKind::Obstacle;
    (*tw)->module<eng::Navigation>()->rebuild();
}

eng::Object& ArenaTest::spawn(const std::string& templatePath, glm::vec3 position, float yawDegrees,
                              const std::string& name) {
    eng::Object& o = game_testing::spawnTemplate(*scene, templatePath, position, eng::fromEuler({0.f, yawDegrees, 0.f}));
    if (!name.empty()) o.setName(name);
    return o;
}

bw::Player& ArenaTest::spawnHero(glm::vec3 position, float yawDegrees) {
    bw::Player& player = *spawn(kHero, position, yawDegrees).getComponent<bw::Player>();
    hero = &player;
    return player;
}

bw::Enemy& ArenaTest::spawnEnemy(const std::string& templatePath, glm::vec3 position, float yawDegrees,
                                 bw::Player* target) {
    bw::Enemy& enemy = *spawn(templatePath, position, yawDegrees).getComponent<bw::Enemy>();
    if (target) {
        // The target is set before the state machine starts, so its first state already has
        // someone to pursue.
        enemy.SetTarget(target);
        enemy.ActivateStateMachine();
    }
    return enemy;
}

bool ArenaTest::runUntil(const std::function<bool()>& done, float seconds) {
    const double end = (*tw)->time().time() + seconds;
    while (!done()) {
        // Checked after the condition, so a condition met by the last step still counts as
        // success.
        if ((*tw)->time().time() >= end) return false;
        tw->frames(1);
    }
    return true;
}

bool ArenaTest::strikeAt(bw::Enemy& target, float damage) {
    // The loops below test this reference for null, so an enemy destroyed during the approach ends
    // the wait early.
    eng::Ref<bw::Enemy> enemy = &target;
    auto& mover = *hero->getComponent<bw::PlayerMover>();
    auto& hitter = *hero->getComponent<bw::PlayerSwordHitter>();
    bool arrived = false, ended = false;
    // Both handlers capture locals by reference, so they must be removed before returning;
    // subscribing before the move also catches an immediate arrival.
    const auto arrival = mover.AttackDistanceReached.add([&arrived] { arrived = true; });
    const auto end = hitter.HitEnded.add([&ended] { ended = true; });
    mover.MoveToEnemy(*enemy);
    const bool reached = runUntil([&] { return arrived || !enemy; }, 4.f);
    if (reached && enemy) {
        hitter.StartBaseAttack(damage, false);
        runUntil([&] { return ended; }, 4.f);
    }
    mover.SetBaseMove();
    mover.AttackDistanceReached.remove(arrival);
    hitter.HitEnded.remove(end);
    // If the enemy vanished on the approach, reached is true but ended stays false, giving false.
    return reached && ended;
}

bw::RunStats& ArenaTest::stats() const { return *(*tw)->module<bw::RunStats>(); }

}  // namespace sandbox_test
