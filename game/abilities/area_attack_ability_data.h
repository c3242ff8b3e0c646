#pragma once
// AreaAttack: from the pick on, every jump strike of the hero ends with an area strike that
// damages every enemy round the sword instead of those the blade touches.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class AreaAttackAbilityData : public AbilityData {
public:
    class AreaAttackAbility : public Ability {
    public:
        AreaAttackAbility(Player& player, AreaAttackAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        AreaAttackAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_damageAreaSize", &AreaAttackAbilityData::_damageAreaSize, eng::atLeast(0));  // units
    }

    AreaAttackAbilityData() : AbilityData(AbilityLabel::AreaAttack) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }

    float DamageAreaSize() const { return _damageAreaSize; }

private:
    // Kept for the card's designers; the sword's own area radius is what strikes.
    float _damageAreaSize = 0.f;  // units
};

}  // namespace bw
