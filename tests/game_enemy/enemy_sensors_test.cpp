// The enemy's sight and reach volumes, with real physics colliders and a real hero.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/player/player.h"
#include "tests/game_enemy/enemy_fixture.h"

namespace enemy_test {

const glm::vec3 kFar{30.f, 0.f, 0.f};

// An enemy at the origin with a sight volume of radius 4 on its child "Enemy/Sight", and the
// hero far away.
class SightTest : public EnemyTest {
protected:
    void SetUp() override {
        parts = makeEnemy({}, [&](eng::Object& o) {
            eng::Object* child = scene->createObject("Sight", &o);
            auto* volume = child->addComponent<eng::SphereCollider>();
            volume->isTrigger = true;
            volume->radius = 4.f;
            sight = child->addComponent<bw::EnemyVisibilityRange>();
            sight->TargetDetected.add([this] { ++detected; });
            sight->TargetLosted.add([this] { ++lost; });
        });
        hero = &makeHero(kFar);
        frames(2);
    }
    void moveHero(glm::vec3 p) {
        hero->transform().setPosition(p);
        frames(3);
    }
    void killHero() {
        bool isDie = false;
        hero->TryTakeDamage(1000.f, {}, isDie, false);
        ASSERT_TRUE(isDie);
    }

    EnemyParts parts;
    bw::EnemyVisibilityRange* sight = nullptr;
    bw::Player* hero = nullptr;
    int detected = 0;
    int lost = 0;
};

TEST_F(SightTest, HeroIsSeenLostAndSeenAgainOnceEach) {
    EXPECT_EQ(sight->Target(), nullptr);
    moveHero({2.f, 0.f, 0.f});
    EXPECT_EQ(detected, 1);
    EXPECT_TRUE(sight->IsDetected());
    EXPECT_EQ(sight->Target(), hero);
    frames(10);
    EXPECT_EQ(detected, 1) << "staying inside is no new sighting";

    moveHero(kFar);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(sight->IsDetected());
    EXPECT_EQ(sight->Target(), hero) << "the hero is remembered after he is lost";

    moveHero({0.f, 0.f, -3.f});
    EXPECT_EQ(detected, 2);
    EXPECT_EQ(lost, 1);
}

TEST_F(SightTest, HeroDyingInsideIsLostOnce) {
    moveHero({2.f, 0.f, 0.f});
    killHero();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(sight->IsDetected());
    killHero();  // the hero has no dead flag: every lethal hit raises Died again
    moveHero(kFar);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(detected, 1);
}

TEST_F(SightTest, DestroyedSightVolumeIsNotCalledWhenTheHeroDies) {
    moveHero({2.f, 0.f, 0.f});
    ASSERT_EQ(detected, 1);
    parts.object->find("Sight")->destroy();
    frames(1);
    ASSERT_EQ(parts.object->find("Sight"), nullptr);

    killHero();
    frames(1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(errors(), 0);
}

TEST_F(SightTest, OnlyTheHerosBodyCountsNotHisTriggerVolumes) {
    // A blade (a trigger) and a shoulder guard (solid) on children of the hero's body.
    eng::Object* heroObject = &hero->object();
    eng::Object* blade = scene->createObject("Blade", heroObject);
    blade->addComponent<eng::BoxCollider>()->isTrigger = true;
    eng::Object* guard = scene->createObject("Guard", heroObject);
    guard->addComponent<eng::BoxCollider>();

    blade->transform().setLocalPosition({-28.f, 0.f, 0.f});  // inside the sight, the hero far out
    frames(3);
    EXPECT_EQ(detected, 0);

    blade->transform().setLocalPosition({0.f, 0.f, 0.f});
    guard->transform().setLocalPosition({-28.f, 0.f, 0.f});
    frames(3);
    EXPECT_EQ(detected, 1) << "a solid collider of the hero's body is the hero";
    EXPECT_EQ(sight->Target(), hero);
}

// An enemy at the origin with a reach volume of radius 1.5 on "Enemy/Reach"; every
// TargetReached is timed.
class ReachTest : public EnemyTest {
protected:
    void SetUp() override {
        makeEnemy({}, [&](eng::Object& o) {
            eng::Object* child = scene->createObject("Reach", &o);
            auto* volume = child->addComponent<eng::SphereCollider>();
            volume->isTrigger = true;
            volume->radius = 1.5f;
            reach = child->addComponent<bw::AttackStarter>();
            reach->TargetReached.add([this] { times.push_back((*tw)->time().time()); });
        });
    }
    // Gaps between consecutive TargetReached.
    std::vector<double> gaps() const {
        std::vector<double> out;
        for (size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
        return out;
    }

    bw::AttackStarter* reach = nullptr;
    std::vector<double> times;
};

// Reload waits end at a frame's sequence pass; the next physics step can start the next attack.
constexpr double kLate = 0.05;

TEST_F(ReachTest, HeroStayingInsideIsReachedOncePerReloadTime) {
    bw::Player& hero = makeHero({1.f, 0.f, 0.f});
    hero.object().addComponent<eng::SphereCollider>();  // two colliders of the hero in every step
    runFor(3.5f);
    ASSERT_EQ(times.size(), 4u);
    for (double gap : gaps()) {
        EXPECT_GE(gap, 1.0 - 1e-6);
        EXPECT_LT(gap, 1.0 + kLate);
    }
    EXPECT_EQ(reach->Target(), &hero);
}

TEST_F(ReachTest, SomethingElseInReachStartsNothing) {
    eng::Object* crate = scene->createObject("Crate");
    crate->transform().setPosition({1.f, 0.f, 0.f});
    crate->addComponent<eng::BoxCollider>();
    runFor(1.5f);
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(reach->Target(), nullptr);

    makeHero({0.f, 0.f, 1.f});
    frames(3);
    EXPECT_EQ(times.size(), 1u) << "the crate did not use up the reload";
}

TEST_F(ReachTest, ReloadRunsOnWhileTheStarterIsDisabled) {
    makeHero({1.f, 0.f, 0.f});
    frames(3);
    ASSERT_EQ(times.size(), 1u);
    reach->setEnabled(false);
    runFor(1.3f);
    const double back = (*tw)->time().time();
    reach->setEnabled(true);
    frames(3);
    ASSERT_EQ(times.size(), 2u) << "the reload ended while the starter was off";
    EXPECT_LT(times[1] - back, kLate);
}

TEST_F(ReachTest, ReloadTimeCanBeChangedAndRestoredByEditorEvents) {
    ASSERT_TRUE(reach->invokeOperation("SetTimeReloadAttack", "0.5"));
    makeHero({1.f, 0.f, 0.f});
    runFor(1.2f);
    ASSERT_EQ(times.size(), 3u);  // 0, 0.5, 1.0
    ASSERT_TRUE(reach->invokeOperation("SetDefaultTimeReloadAttack"));
    runFor(2.5f);
    const std::vector<double> g = gaps();
    ASSERT_GE(g.size(), 4u);
    for (size_t i = 0; i < g.size(); ++i) {
        const double want = i < 3 ? 0.5 : 1.0;  // the reload running at the restore keeps its 0.5 s
        EXPECT_GE(g[i], want - 1e-6) << i;
        EXPECT_LT(g[i], want + kLate) << i;
    }
}

}  // namespace enemy_test
