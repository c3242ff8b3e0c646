// The sword attack inside a running enemy driver: the reach volume starts it, AttackEnded ends
// it, and a hero who stands within reach is struck again after every reload.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/state.h"
#include "game/enemies/attack_transition.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/enemies/enemy_sword_hitter.h"
#include "game/enemies/hit_state.h"
#include "game/enemies/pursuit_after_attack_transition.h"
#include "game/player/player.h"
#include "tests/game_enemy_attacks/attacks_fixture.h"

namespace attacks_test {

// Standing between attacks.
class WaitingState : public bw::State {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::State::declareFields(f);
    }
};
BW_REGISTER_COMPONENT(WaitingState);

namespace {

TEST_F(AttacksTest, AHeroWithinReachIsStruckOncePerAttackCycle) {
    bw::Player& hero = makeHero({0.f, 0.f, 1.5f});
    Rig rig = makeEnemy({.damage = 5.f}, [&](Rig& r) {
        auto* machine = r.object->addComponent<bw::EnemyStateMachine>();
        machine->setEnabled(false);
        auto* waiting = r.object->addComponent<WaitingState>();
        waiting->setEnabled(false);
        auto* attack = r.object->addComponent<bw::AttackTransition>();
        attack->setEnabled(false);
        auto* back = r.object->addComponent<bw::PursuitAfterAttackTransition>();
        back->setEnabled(false);
        setField(*attack, "_targetState", "Enemy");  // the first HitState
        setField(*back, "_targetState", "Enemy#4");  // after the rig's four states: WaitingState
        setField(*back, "_state", "Enemy");
        setField(*waiting, "_transitions", {"Enemy"});
        setField(*r.hitState, "_transitions", {"Enemy#1"});
        setField(*machine, "_firstState", "Enemy#4");
        setField(*r.enemy, "_stateMachine", "Enemy");
    });
    std::vector<double> hits;
    rig.sword->TargetHited.add([&] { hits.push_back(now()); });
    rig.enemy->ActivateStateMachine();

    // Reach (1 s apart at most) -> swing (blow at 0.3 s, end at 0.5 s) -> reload 1 s -> back.
    runFor(6.f);
    ASSERT_GE(hits.size(), 3u) << logText();
    EXPECT_LE(hits.size(), 4u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 1.5 - 1e-6) << "strike " << i;
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 100.f - 5.f * static_cast<float>(hits.size()));
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace attacks_test
