#pragma once
// CriticalAttack: from the pick on, each strike of the hero may be critical: _kritChance percent
// (a draw from 0 to 100 at most the chance) multiplies its damage by _damageMultiplier.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class KritAttackAbilityData : public AbilityData {
public:
    class KritAttackAbility : public Ability {
    public:
        // Switches critical hits on in the hero's attack controller.
        KritAttackAbility(Player& player, KritAttackAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        KritAttackAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_kritChance", &KritAttackAbilityData::_kritChance, eng::between(0, 100));  // percent
        f.field("_damageMultiplier", &KritAttackAbilityData::_damageMultiplier, eng::atLeast(1));
    }

    KritAttackAbilityData() : AbilityData(AbilityLabel::CriticalAttack) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    int KritChance() const { return _kritChance; }
    int DamageMultiplier() const { return _damageMultiplier; }

private:
    int _kritChance = 0;        // percent
    int _damageMultiplier = 1;  // times the strike's damage
};

}  // namespace bw
