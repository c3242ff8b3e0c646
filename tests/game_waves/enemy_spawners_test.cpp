// The free-standing enemy spawners: one enemy kept alive from a template, and batches on a circle.
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/waves/simple_enemy_spawner.h"
#include "game/waves/wave_spawner.h"
#include "tests/game_waves/waves_fixture.h"

namespace waves_test {
namespace {

// Checks two spawners that need no wave: one keeps a single enemy alive, the other adds a batch on
// a circle at a fixed interval. Both put their enemies under their own object, so the tests count
// its children, with living() leaving out the dead. The simple spawner has to be told to start and
// waits 1 s before an enemy, the first as well as a replacement. The batch spawner begins by
// itself in the first frame.
class SpawnerTest : public WavesTest {
protected:
    // Live (not dead) enemies right under `parent`.
    static std::vector<bw::Enemy*> living(const eng::Object& parent) {
        std::vector<bw::Enemy*> out;
        // A dead enemy's object can stay under the spawner, so health decides here and not the
        // number of children.
        for (const auto& child : parent.children())
            if (auto* e = child->getComponent<bw::Enemy>(); e && e->Health() > 0.f) out.push_back(e);
        return out;
    }

    bw::SimpleEnemySpawner& makeSimpleSpawner() {
        eng::Object& o = node("Spawner");
        o.transform().setPosition({5.f, 0.f, 0.f});
        auto* spawner = o.addComponent<bw::SimpleEnemySpawner>();
        setField(*spawner, "_enemyPrefabs", kGruntTemplate);
        return *spawner;
    }
};

TEST_F(SpawnerTest, SimpleSpawnerKeepsOneEnemyAliveReplacingEachDeathASecondLater) {
    bw::SimpleEnemySpawner& spawner = makeSimpleSpawner();
    spawner.StartSpawn();
    runFor(0.9f);
    EXPECT_TRUE(living(spawner.object()).empty());
    runFor(0.2f);
    auto alive = living(spawner.object());
    ASSERT_EQ(alive.size(), 1u);
    // The spawner's position (5, 0, 0) plus the template's own (0, 0, 2) gives (5, 0, 2).
    EXPECT_NEAR(glm::distance(alive[0]->transform().position(), glm::vec3(5.f, 0.f, 2.f)), 0.f, 1e-4f)
        << "the template's own placement, relative to the spawner";
    EXPECT_TRUE(alive[0]->getComponent<bw::EnemyStateMachine>()->enabled());
    EXPECT_EQ(alive[0]->Target(), nullptr);

    for (int death = 0; death < 3; ++death) {
        SCOPED_TRACE("death " + std::to_string(death + 1));
        // Counts on one enemy being alive, as the checks above and the end of the previous round
        // expect.
        living(spawner.object())[0]->Kill();
        runFor(0.9f);
        EXPECT_TRUE(living(spawner.object()).empty());
        runFor(0.2f);
        EXPECT_EQ(living(spawner.object()).size(), 1u);
    }
    // The first enemy and 3 replacements.
    EXPECT_EQ(facts(bw::FactKind::Spawned).size(), 4u);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(SpawnerTest, SimpleSpawnerStoppedSpawnsNothingMore) {
    bw::SimpleEnemySpawner& spawner = makeSimpleSpawner();
    spawner.StartSpawn();
    runFor(0.5f);
    spawner.StopSpawn();  // during the wait
    // Half a second of the wait was left, so a spawn that had not been cancelled would have come
    // by now.
    runFor(2.f);
    EXPECT_TRUE(spawner.object().children().empty());

    spawner.StartSpawn();
    runFor(1.1f);
    ASSERT_EQ(living(spawner.object()).size(), 1u);
    spawner.StopSpawn();
    living(spawner.object())[0]->Kill();  // a death while stopped
    runFor(3.f);
    EXPECT_TRUE(living(spawner.object()).empty());
    // The one child is the enemy just killed; no replacement has joined it.
    EXPECT_EQ(spawner.object().childCount(), 1u);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(SpawnerTest, WaveSpawnerPutsEachBatchOnTheCircleRoundTheOriginUnstarted) {
    eng::Object& o = node("Spawner");
    // Away from the origin on purpose: a circle round the spawner would fail the distance check
    // below.
    o.transform().setPosition({3.f, 0.f, 3.f});
    auto* spawner = o.addComponent<bw::WaveSpawner>();
    setField(*spawner, "_enemyTempalte", kGruntTemplate);
    setField(*spawner, "_count", 3);
    setField(*spawner, "_delay", 5);
    frames(1);
    EXPECT_TRUE(spawner->IsPlaying());
    ASSERT_EQ(o.childCount(), 3u);
    // The first batch came with the first frame and the next is due 5 s later, so 4.8 s still
    // shows 3 enemies and 5.1 s shows 6.
    runFor(4.8f);
    EXPECT_EQ(o.childCount(), 3u);
    runFor(0.3f);
    ASSERT_EQ(o.childCount(), 6u);
    for (const auto& child : o.children()) {
        const glm::vec3 p = child->transform().position();
        EXPECT_NEAR(p.y, 0.f, 1e-5f);
        EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 25.f, 1e-3f) << "round the world origin, not the spawner";
        EXPECT_FALSE(child->getComponent<bw::EnemyStateMachine>()->enabled());
    }
    EXPECT_EQ(spawner->Enemies().size(), 6u);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace waves_test
