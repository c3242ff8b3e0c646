#pragma once
// SpikeArmor: whenever the hero targets an enemy and its own launcher's cooldown has passed (game
// time), the projectiles of _spikeArmorData are made on the hero and move with him. The launcher
// is the ability's own: it takes no spell from the inventory.
#include "game/abilities/auto_spell_ability_data.h"

namespace bw {

class SpikeArmorAbilityData : public AutoSpellAbilityData {
public:
    using SpikeArmorAbility = AutoSpellAbility;

    template <class F>
    static void declareFields(F& f) {
        declareProjectileField(f, "_spikeArmorData");
    }

    SpikeArmorAbilityData() : AutoSpellAbilityData(AbilityLabel::SpikeArmor, Launch::OnHero) {}

    // The projectile damage of _spikeArmorData; 0 without data.
    float GetPoints() override;
};

}  // namespace bw
