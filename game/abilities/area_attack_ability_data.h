#pragma once
// AreaAttack: from the pick on, every jump strike of the hero ends with an area strike that
// damages every enemy round the sword instead of those the blade touches.
#include "game/abilities/on_pick_ability_data.h"

namespace bw {

class AreaAttackAbilityData : public OnPickAbilityData {
public:
    using AreaAttackAbility = OnPickAbility;

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_damageAreaSize", &AreaAttackAbilityData::_damageAreaSize, eng::atLeast(0));  // units
    }

    AreaAttackAbilityData() : OnPickAbilityData(AbilityLabel::AreaAttack) {}

    float DamageAreaSize() const { return _damageAreaSize; }

private:
    void ApplyTo(Player& player) override;

    // Kept for the card's designers; the sword's own area radius is what strikes.
    float _damageAreaSize = 0.f;  // units
};

}  // namespace bw
