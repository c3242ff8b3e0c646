#pragma once
// DamageBoost: the hero's damage grows by _damagePercent of its value at the pick.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class DamageBoostAbilityData : public AbilityData {
public:
    class DamageBoostAbility : public Ability {
    public:
        DamageBoostAbility(Player& player, DamageBoostAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        DamageBoostAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_damagePercent", &DamageBoostAbilityData::_damagePercent, eng::atLeast(0));  // percent of the stat's value
    }

    DamageBoostAbilityData() : AbilityData(AbilityLabel::DamageBoost) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    // _damagePercent as a fraction.
    float DamagePercent() const { return static_cast<float>(_damagePercent) / 100.f; }

private:
    int _damagePercent = 0;  // percent
};

}  // namespace bw
