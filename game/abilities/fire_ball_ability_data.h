#pragma once
// FireBall: whenever the hero targets an enemy and its own launcher's cooldown has passed (game
// time), the hero fires the projectiles of _fireBallData from where he stands at that enemy. The
// launcher is the ability's own: it takes no spell from the inventory.
#include "game/abilities/auto_spell_ability_data.h"

namespace bw {

class FireBallAbilityData : public AutoSpellAbilityData {
public:
    using FireBallAbility = AutoSpellAbility;

    template <class F>
    static void declareFields(F& f) {
        declareProjectileField(f, "_fireBallData");
    }

    FireBallAbilityData() : AutoSpellAbilityData(AbilityLabel::FireBall, Launch::FromHero) {}
};

}  // namespace bw
