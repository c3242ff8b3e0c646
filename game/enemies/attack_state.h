#pragma once
// The base of the enemy's attacks. Entering it attacks the hero; once the weapon reports the end
// of the attack, a reload wait of _delayAfterAttack runs and then AttackEnded is raised.
//
// The hero is the one the reach volume last reached, else the one the sight volume saw, else the
// one the spawner handed the enemy. With none of them the enemy holds its position: no weapon
// is started, the reload wait runs all the same and the attack ends cleanly.
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/core/state.h"

namespace bw {

class AttackStarter;
class Enemy;
class EnemyVisibilityRange;
class Player;

class AttackState : public State {
public:
    ~AttackState() override = 0;

    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_delayAfterAttack", &AttackState::_delayAfterAttack);
    }

    void onCreate() override;
    void onEnable() override;

    // The attack and its reload wait are over.
    eng::Event<> AttackEnded;

protected:
    virtual void AttackTarget(Player& target) = 0;
    // Replaces a running reload wait. The wait is never cancelled otherwise, so leaving the
    // state does not stop it.
    void StartReloadAttack();
    // The enemy on this object: the source of the weapon's damage.
    bw::Enemy& Enemy() const;

private:
    Player* FindTarget() const;
    eng::Sequence ReloadAttack();

    float _delayAfterAttack = 1.f;  // seconds of scaled time
    eng::Ref<AttackStarter> _attackStarter;
    eng::SequenceHandle _waitReloadAttack;
    eng::Ref<bw::Enemy> _enemy;
    eng::Ref<EnemyVisibilityRange> _visibilityRange;  // a fallback source of the hero
};

}  // namespace bw
