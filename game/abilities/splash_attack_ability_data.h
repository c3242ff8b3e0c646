#pragma once
// SplashAttack: from the pick on, one swing of the hero's blade can damage up to 3 enemies.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class SplashAttackAbilityData : public AbilityData {
public:
    class SplashAttackAbility : public Ability {
    public:
        SplashAttackAbility(Player& player, SplashAttackAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        SplashAttackAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
    }

    SplashAttackAbilityData() : AbilityData(AbilityLabel::SplashAttack) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
};

}  // namespace bw
