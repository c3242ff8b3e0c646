#pragma once
// Ashsword: the hero's damage grows by _damagePercent of its value at the pick and his sword shows
// the fire trail from then on.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class AshswordAbilityData : public AbilityData {
public:
    class AshswordAbility : public Ability {
    public:
        AshswordAbility(Player& player, AshswordAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        AshswordAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_damagePercent", &AshswordAbilityData::_damagePercent, eng::atLeast(0));  // percent of the stat's value
    }

    AshswordAbilityData() : AbilityData(AbilityLabel::Ashsword) {}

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
