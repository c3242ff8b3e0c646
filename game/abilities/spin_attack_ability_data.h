#pragma once
// SpinAttack: counts the enemies the hero's area strikes kill (kills by blade contact or spells
// do not count); every _countToCharge-th such kill charges a spin attack in the attack
// controller. Area strikes exist only with AreaAttack, so without it nothing charges.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_parts.h"

namespace bw {

class SpinAttackAbilityData : public AbilityData {
public:
    class SpinAttackAbility : public Ability {
    public:
        // Follows the area kills of the hero's world (a class-wide event).
        SpinAttackAbility(Player& player, SpinAttackAbilityData& data);
        void Update() override {}

        int Counter() const { return _counter; }

    private:
        void OnEnemyKilled();

        eng::Ref<Player> _player;
        SpinAttackAbilityData& _data;
        int _counter = 0;  // area kills since the last charge
        AbilitySubscription<> _enemyKilled;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_countToCharge", &SpinAttackAbilityData::_countToCharge, eng::atLeast(1));  // area kills
        f.field("_duration", &SpinAttackAbilityData::_duration, eng::atLeast(0));            // seconds
    }

    SpinAttackAbilityData() : AbilityData(AbilityLabel::SpinAttack) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }

    int CountToCharge() const { return _countToCharge; }
    float Duration() const { return _duration; }

private:
    int _countToCharge = 1;  // area kills per charge
    // Kept for the card's designers: the attack controller only records the charge.
    float _duration = 0.f;   // seconds
};

}  // namespace bw
