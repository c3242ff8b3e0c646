// Pursuit: chasing the hero the enemy saw, the spawner's hero when it saw none, and holding its
// ground with neither; the sight transitions in and out of it.
#include <initializer_list>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/enemies/patrol_after_pursuit_transition.h"
#include "game/enemies/patrol_state.h"
#include "game/enemies/pursuit_state.h"
#include "game/enemies/pursuit_transition.h"
#include "game/player/player.h"
#include "tests/game_enemy_states/states_fixture.h"

namespace states_test {
namespace {

// Checks whom a pursuing enemy chases, how closely its destination follows him and which sightings
// move it between patrol and pursuit. makeChaser wires both states and starts in either one;
// starting in pursuit lets a test choose the hero by sight or SetTarget without a sighting to get
// there. Tests place or move heroes, run a few frames, then compare the pursuit's Player and the
// agent's destination. This point is about 25.5 units from the origin, out of sight for an enemy
// near it.
const glm::vec3 kFar{18.f, 0.f, 18.f};

class PursuitTest : public StatesTest {
protected:
    // Patrol --(hero seen)--> pursuit --(hero lost)--> patrol; or pursuit alone, first.
    Rig makeChaser(bool pursuitFirst) {
        return makeEnemy({}, [&](Rig& rig) {
            patrol = add<bw::PatrolState>(*rig.object);
            pursuit = add<bw::PursuitState>(*rig.object);
            // The list type is spelled out because the two pointers have different types, and a
            // plain braced list could not deduce a common one.
            for (bw::MoveState* s : std::initializer_list<bw::MoveState*>{patrol, pursuit}) {
                setField(*s, "_agent", "Enemy");
                setField(*s, "_animator", "Enemy");
            }
            auto* seen = add<bw::PursuitTransition>(*rig.object);
            setField(*seen, "_visibilityRange", "Enemy/Sight");
            target(*seen, *pursuit);
            auto* lost = add<bw::PatrolAfterPursuitTransition>(*rig.object);
            target(*lost, *patrol);
            // Each state holds only its own way out: a sighting matters during patrol, a loss
            // during pursuit.
            transitions(*patrol, {seen});
            transitions(*pursuit, {lost});
            // The cast gives both branches the type bw::State; the two state classes do not
            // convert to each other.
            first(rig, pursuitFirst ? static_cast<bw::State&>(*pursuit) : *patrol);
        });
    }
    void moveHero(bw::Player& hero, glm::vec3 p) {
        hero.transform().setPosition(p);
        // Sight has to notice the move and the machine has to act on it before the caller checks
        // the states.
        frames(2);
    }
    // Standing, over a second, with its destination where it stopped (a fast enemy brakes a
    // little past the point it was stopped at).
    bool holdsItsGround(const Rig& rig) {
        const glm::vec3 at = rig.object->transform().position();
        frames(60);
        // Low speed alone could be a pause on the way, so the destination must also lie near the
        // enemy and the walk animation must be off.
        return flatDistance(rig.object->transform().position(), at) < 0.05f && glm::length(rig.agent->velocity()) < 0.05f &&
               flatDistance(rig.agent->destination(), rig.object->transform().position()) < 1.f &&
               rig.animator->getFloat("Speed") == 0.f;
    }

    bw::PatrolState* patrol = nullptr;
    bw::PursuitState* pursuit = nullptr;
};

TEST_F(PursuitTest, ChasesTheHeroItSawEveryFrameUntilItLosesHim) {
    bw::Player& hero = makeHero(kFar);
    Rig rig = makeChaser(false);
    rig.enemy->ActivateStateMachine();
    // The hero is out of sight during these frames, so his later approach counts as a new
    // sighting.
    frames(5);
    ASSERT_TRUE(patrol->enabled());

    moveHero(hero, {4.f, 0.f, 0.f});
    ASSERT_TRUE(pursuit->enabled());
    EXPECT_EQ(pursuit->Player(), &hero);
    EXPECT_FLOAT_EQ(rig.animator->getFloat("Speed"), 0.5f);

    // The hero walks off at 1 unit/s; the destination follows him frame by frame.
    glm::vec3 at{4.f, 0.f, 0.f};
    // 240 frames are 4 s, so the hero ends at z = 4.
    for (int frame = 0; frame < 240; ++frame) {
        at.z += 1.f / 60.f;
        hero.transform().setPosition(at);
        frames(1);
        // A destination one frame old would be off by 1/60, about 0.017, and fail this bound.
        ASSERT_LT(flatDistance(rig.agent->destination(), at), 1e-3f) << "frame " << frame;
    }
    EXPECT_TRUE(pursuit->enabled()) << "pursuit never ends by itself";
    EXPECT_LT(flatDistance(rig.object->transform().position(), at), 1.5f) << "it caught up";

    moveHero(hero, kFar);
    EXPECT_TRUE(patrol->enabled());
    EXPECT_FALSE(pursuit->enabled());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(PursuitTest, AHeroAlreadyInSightWhenPatrolStartsIsNotChased) {
    bw::Player& hero = makeHero({3.f, 0.f, 0.f});
    Rig rig = makeChaser(false);
    // Sight detects the hero before the machine starts, so the moment of sighting is over when
    // patrol begins to wait for one.
    frames(5);
    ASSERT_TRUE(rig.sight->IsDetected());
    rig.enemy->ActivateStateMachine();
    frames(30);
    EXPECT_TRUE(patrol->enabled()) << "only the sighting itself counts";

    // Only going out of sight and coming back makes a fresh sighting, and that starts the chase.
    moveHero(hero, kFar);
    moveHero(hero, {3.f, 0.f, 0.f});
    EXPECT_TRUE(pursuit->enabled());
}

TEST_F(PursuitTest, TheHeroItSawComesBeforeTheSpawnersHero) {
    bw::Player& seen = makeHero({3.f, 0.f, 0.f});
    // The heroes stand on opposite sides, so the destination shows which was chosen: x = 3 for the
    // one seen, x = -15 for the one handed over.
    bw::Player& handed = makeHero({-15.f, 0.f, 0.f});
    Rig rig = makeChaser(true);
    rig.enemy->SetTarget(&handed);
    frames(3);
    ASSERT_EQ(rig.sight->Target(), &seen);
    rig.enemy->ActivateStateMachine();
    frames(1);
    EXPECT_EQ(pursuit->Player(), &seen);
    EXPECT_LT(flatDistance(rig.agent->destination(), {3.f, 0.f, 0.f}), 1e-3f);
}

TEST_F(PursuitTest, NeverSeeingTheHeroItChasesTheSpawnersHero) {
    bw::Player& hero = makeHero({12.f, 0.f, 0.f});  // out of sight
    Rig rig = makeChaser(true);
    rig.enemy->SetTarget(&hero);
    rig.enemy->ActivateStateMachine();
    frames(1);
    ASSERT_TRUE(pursuit->enabled());
    EXPECT_EQ(rig.sight->Target(), nullptr);
    EXPECT_EQ(pursuit->Player(), &hero);
    EXPECT_LT(flatDistance(rig.agent->destination(), {12.f, 0.f, 0.f}), 1e-3f);
    EXPECT_FLOAT_EQ(rig.animator->getFloat("Speed"), 0.5f);
    frames(60);
    // The bound proves progress towards the hero and leaves room for the agent to pick up speed.
    EXPECT_GT(rig.object->transform().position().x, 1.5f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(PursuitTest, WithNoHeroAtAllItHoldsItsGroundUntilOneAppears) {
    Rig rig = makeChaser(true);
    rig.enemy->ActivateStateMachine();
    frames(1);
    ASSERT_TRUE(pursuit->enabled());
    // A missing hero does not end the state; it stays enabled with nobody to chase.
    EXPECT_EQ(pursuit->Player(), nullptr);
    EXPECT_TRUE(holdsItsGround(rig));
    EXPECT_EQ(errors(), 0) << logText();

    bw::Player& hero = makeHero({12.f, 0.f, 0.f});
    rig.enemy->SetTarget(&hero);
    // One frame is enough because pursuit looks for its hero while it runs, not only on entry.
    frames(1);
    EXPECT_EQ(pursuit->Player(), &hero);
    EXPECT_LT(flatDistance(rig.agent->destination(), {12.f, 0.f, 0.f}), 1e-3f);
    EXPECT_FLOAT_EQ(rig.animator->getFloat("Speed"), 0.5f);
}

TEST_F(PursuitTest, AHeroDestroyedMidChaseLeavesItHoldingItsGround) {
    bw::Player& hero = makeHero({12.f, 0.f, 0.f});
    Rig rig = makeChaser(true);
    rig.enemy->SetTarget(&hero);
    rig.enemy->ActivateStateMachine();
    frames(30);
    // The enemy has to be moving here, or its halt after the hero's loss would show nothing.
    ASSERT_GT(glm::length(rig.agent->velocity()), 1.f);
    // The reference dangles once the object is gone, so hero must not be used below this line.
    hero.object().destroy();
    frames(1);
    EXPECT_EQ(pursuit->Player(), nullptr);
    EXPECT_TRUE(pursuit->enabled());
    frames(60);  // it brakes to a halt, then stays
    EXPECT_TRUE(holdsItsGround(rig));
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace states_test
