#pragma once
// SplashAttack: from the pick on, one swing of the hero's blade can damage up to 3 enemies.
#include "game/abilities/on_pick_ability_data.h"

namespace bw {

class SplashAttackAbilityData : public OnPickAbilityData {
public:
    using SplashAttackAbility = OnPickAbility;

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
    }

    SplashAttackAbilityData() : OnPickAbilityData(AbilityLabel::SplashAttack) {}

private:
    void ApplyTo(Player& player) override;
};

}  // namespace bw
