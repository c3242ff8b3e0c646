#pragma once
// CriticalAttack: from the pick on, each strike of the hero may be critical: _kritChance percent
// (a draw from 0 to 100 at most the chance) multiplies its damage by _damageMultiplier.
#include "game/abilities/on_pick_ability_data.h"

namespace bw {

class KritAttackAbilityData : public OnPickAbilityData {
public:
    // Switches critical hits on in the hero's attack controller.
    using KritAttackAbility = OnPickAbility;

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_kritChance", &KritAttackAbilityData::_kritChance, eng::between(0, 100));  // percent
        f.field("_damageMultiplier", &KritAttackAbilityData::_damageMultiplier, eng::atLeast(1));
    }

    KritAttackAbilityData() : OnPickAbilityData(AbilityLabel::CriticalAttack) {}

    float GetPoints() override;

    int KritChance() const { return _kritChance; }
    int DamageMultiplier() const { return _damageMultiplier; }

private:
    void ApplyTo(Player& player) override;

    int _kritChance = 0;        // percent
    int _damageMultiplier = 1;  // times the strike's damage
};

}  // namespace bw
